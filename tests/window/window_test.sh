#!/bin/sh
echo "window test not written yet"; exit 0
