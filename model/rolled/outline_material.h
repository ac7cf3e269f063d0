// The outline of a shape (outline_geometry.h) as the material the mesh of
// the torsion analysis takes: each outer loop a polygon with the holes that
// lie in it, each arc replaced by chords.
#pragma once

#include "model/rolled/outline_geometry.h"
#include "model/section_sheet.h"

// thickness is the shape's thinnest wall: it sizes the elements, and the
// chords along an arc are at most a quarter of it long and turn by at most
// 15 degrees each.
MaterialOutline MeshMaterialOf(const Outline& outline, double thickness);

// The same with chords at most maxChord long: to a hair, as the overlap of a
// rolled shape with a plate is judged.
MaterialOutline MeshMaterialOf(const Outline& outline, double thickness, double maxChord);
