// The picture of the mesh: the section fills it at one scale along both
// axes, the sides of the triangles over the outline.
#include "screen/mesh_picture.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "platform/png_writer.h"
#include "support/scratch_folder.h"

namespace {

MaterialOutline Plate(double x0, double y0, double x1, double y1) {
    MaterialOutline o;
    o.rectangles.push_back({x0, y0, x1, y1});
    return o;
}

TEST(MeshPicture, TheSectionFillsThePictureAtOneScale) {
    // A plate 4 wide and 1 high with its lower left corner at (1, 2).
    const std::vector<MaterialOutline> outline = {Plate(1, 2, 5, 3)};
    const SectionMesh mesh = MeshSectionMaterial(outline, MeshSettings{});
    ASSERT_EQ(mesh.refusal, "");
    const platform::Framebuffer picture = DrawMeshPicture(mesh, outline);
    const int inner = kMeshPictureSize - 2 * kMeshPictureMargin;
    EXPECT_EQ(picture.width, 2 * kMeshPictureMargin + 1 + inner);
    EXPECT_EQ(picture.height, 2 * kMeshPictureMargin + 1 + inner / 4);
    // The plate's corners, where the sides of the triangles end, and its
    // middle, inside the plate; the margin is bare.
    const int left = kMeshPictureMargin, right = picture.width - 1 - kMeshPictureMargin;
    const int bottom = picture.height - 1 - kMeshPictureMargin, top = kMeshPictureMargin;
    EXPECT_EQ(picture.At(left, bottom), kMeshPictureSides);
    EXPECT_EQ(picture.At(right, top), kMeshPictureSides);
    EXPECT_EQ(picture.At(left / 2, bottom), kMeshPictureBackground);
    EXPECT_EQ(picture.At(picture.width / 2, picture.height - 2), kMeshPictureBackground);
    // Every pixel is of the three colours.
    for (uint8_t p : picture.pixels)
        EXPECT_TRUE(p == kMeshPictureBackground || p == kMeshPictureSides || p == kMeshPictureOutline);
}

// The outline shows where no side of a triangle covers it: the edge of a
// plate that lies inside another is no side of the mesh of their union.
TEST(MeshPicture, OutlineShowsWhereTheMeshDoesNotCoverIt) {
    const std::vector<MaterialOutline> outline = {Plate(0, 0, 4, 4), Plate(1, 1, 3, 3)};
    const SectionMesh mesh = MeshSectionMaterial(outline, MeshSettings{});
    ASSERT_EQ(mesh.refusal, "");
    const platform::Framebuffer picture = DrawMeshPicture(mesh, outline);
    int outlinePixels = 0;
    for (uint8_t p : picture.pixels) outlinePixels += p == kMeshPictureOutline;
    EXPECT_GT(outlinePixels, 0);
}

TEST(MeshPicture, WritesAPngThatReadsBack) {
    const std::vector<MaterialOutline> outline = {Plate(0, 0, 2, 1)};
    const SectionMesh mesh = MeshSectionMaterial(outline, MeshSettings{});
    const std::string path = ScratchPath("mesh", "mesh.png");
    ASSERT_EQ(WriteMeshPicture(path, mesh, outline), "");
    platform::Framebuffer back;
    ASSERT_EQ(platform::ReadPng(path, back), "");
    EXPECT_EQ(back.pixels, DrawMeshPicture(mesh, outline).pixels);
    EXPECT_NE(WriteMeshPicture("/nonexistent-folder/mesh.png", mesh, outline), "");
}

TEST(MeshPicture, NothingToDrawGivesABlankPicture) {
    const platform::Framebuffer picture = DrawMeshPicture(SectionMesh{}, {});
    EXPECT_GT(picture.width, 0);
    for (uint8_t p : picture.pixels) EXPECT_EQ(p, kMeshPictureBackground);
}

}  // namespace
