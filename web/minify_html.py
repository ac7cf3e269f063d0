#!/usr/bin/env python3
"""The page as it is served: keldrun.html without its comment lines and its
indentation, which the browser never needs (2 KB of the page's weight,
brotli-compressed). A line whose first characters are // is a comment of
the script (the page has no line that starts a string or a regular
expression so); blank lines go too.

    minify_html.py SOURCE.html SERVED.html
"""
import sys


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: minify_html.py SOURCE.html SERVED.html')
    with open(sys.argv[1], encoding='utf-8') as source:
        lines = [line.strip() for line in source]
    kept = [line for line in lines if line and not line.startswith('//')]
    with open(sys.argv[2], 'w', encoding='utf-8') as served:
        served.write('\n'.join(kept) + '\n')


if __name__ == '__main__':
    main()
