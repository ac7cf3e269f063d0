"""Reads a DXF drawing with ezdxf, audits it, and prints what it holds, one
line per fact, for the C++ tests to compare with values worked out by hand:

  audit ERRORS FIXES
  units INSUNITS
  layer NAME COLOUR
  POLYLINE LAYER CLOSED x,y x,y ...
  AREA LAYER A            after a polyline with arcs (bulges): the signed
                          area it encloses (anticlockwise positive), the
                          polygon of its vertices and each bulge's circular
                          segment, r^2 / 2 (t - sin t) for the arc's sweep
                          t = 4 atan(bulge)
  CIRCLE LAYER CX CY R
  LINE LAYER LINETYPE X1 Y1 X2 Y2
  TEXT LAYER X Y TEXT
"""
import sys

import math

from ezdxf import recover

doc, auditor = recover.readfile(sys.argv[1])
audit = doc.audit()
print("audit", len(auditor.errors) + len(audit.errors), len(auditor.fixes) + len(audit.fixes))
print("units", doc.header.get("$INSUNITS", "none"))
for layer in doc.layers:
    print("layer", layer.dxf.name, layer.dxf.color)
for e in doc.modelspace():
    kind = e.dxftype()
    layer = e.dxf.layer
    if kind == "POLYLINE":
        points = " ".join("%r,%r" % (p.x, p.y) for p in e.points())
        print(kind, layer, int(e.is_closed), points)
        vertices = list(e.vertices)
        if any(v.dxf.bulge for v in vertices):
            area = 0.0
            for v, w in zip(vertices, vertices[1:] + vertices[:1]):
                p, q, bulge = v.dxf.location, w.dxf.location, v.dxf.bulge
                area += (p.x * q.y - q.x * p.y) / 2
                if bulge:
                    t = 4 * math.atan(bulge)
                    r = math.hypot(q.x - p.x, q.y - p.y) / (2 * math.sin(abs(t) / 2))
                    area += r * r / 2 * (t - math.sin(t))
            print("AREA", layer, repr(area))
    elif kind == "CIRCLE":
        print(kind, layer, repr(e.dxf.center.x), repr(e.dxf.center.y), repr(e.dxf.radius))
    elif kind == "LINE":
        print(kind, layer, e.dxf.linetype, repr(e.dxf.start.x), repr(e.dxf.start.y), repr(e.dxf.end.x),
              repr(e.dxf.end.y))
    elif kind == "TEXT":
        print(kind, layer, e.dxf.text)
    else:
        print(kind, layer)
