// Spacings that depend on the screen's shape class (0 to 4, from the layout service) and on the
// orientation: one row a class, portrait and landscape, and a last row for any other class.
#pragma once

struct ShapeSpacing {
    float portrait, landscape;
};

using ShapeSpacingTable = ShapeSpacing[6];

inline float SpacingFor(const ShapeSpacingTable& rows, int shapeClass, bool portrait) {
    const ShapeSpacing& row = rows[shapeClass >= 0 && shapeClass < 5 ? shapeClass : 5];
    return portrait ? row.portrait : row.landscape;
}
