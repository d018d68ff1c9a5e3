// The 3D pass's shortcuts must not change the picture: depth cleared only around the meshes (each
// group of overlapping meshes on its own), and lights left out where they cannot reach the side
// drawn (a star's own light inside it).
#include <gtest/gtest.h>
#include "framework/control3d.h"
#include "framework/form.h"
#include "framework/material.h"
#include "framework/mesh_data.h"
#include "framework/viewport3d.h"
#include "gl_fixture.h"
#include "render/dark_lights.h"
#include "render/renderer.h"

using namespace rendertest;

namespace {

constexpr int W = GLEnv::kWidth, H = GLEnv::kHeight;

TEST(DarkPlanes, TellWhereALightLeavesTheSphereOutsideUnlit) {
  const TMeshData sphere = MeshBuilder::Sphere(24, 16);  // radius 0.5
  const std::vector<glm::vec4> planes = render::DarkPlanes(sphere);
  ASSERT_FALSE(planes.empty());
  struct Case {
    glm::vec3 light;
    bool dark;
  } cases[] = {
      {{0, 0, 0}, true},           // the centre
      {{0.2f, -0.1f, 0.1f}, true},  // well inside
      {{0, 0.499f, 0}, false},     // at the surface: lights the faces around it
      {{0, 0, -0.8f}, false},      // outside
      {{3, 3, 3}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(render::LeavesDark(planes, c.light, 1e-4f), c.dark) << c.light.x << " " << c.light.y << " " << c.light.z;
}

TEST(DarkPlanes, NoneForAMeshWithAVertexWithoutNormal) {
  TMeshData mesh = MeshBuilder::Sphere(8, 6);
  mesh.Vertices[3].Normal = glm::vec3(0);
  EXPECT_TRUE(render::DarkPlanes(mesh).empty());
  EXPECT_FALSE(render::LeavesDark({}, glm::vec3(0), 0.f));
}

class DepthAndLightsTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    form.SetClientSize(W, H);
    vp = TFmxObject::Make<TViewport3D>(&form, &form, "Viewport");
    vp->SetAlign(TAlignLayout::Client);
    vp->Color = 0xFF000000;
    auto* cam = TFmxObject::Make<TCamera>(&form, vp, "Camera");
    cam->Position = {0, 0, -6};
    vp->Camera = cam;
    vp->UsingDesignCamera = false;
  }
  TSphere* Ball(const char* name, glm::vec3 at, float size, TMaterialSource* m) {
    auto* s = TFmxObject::Make<TSphere>(&form, vp, name);
    s->Position = {at.x, at.y, at.z};
    s->SetSize(size, size, size);
    s->MaterialSource = m;
    return s;
  }
  TMaterialSource* Flat(const char* name, TAlphaColor c) {
    auto* m = TFmxObject::Make<TColorMaterialSource>(&form, &form, name);
    m->Color = c;
    return m;
  }
  TBitmap Render() { return RendererTest::Render(form); }
  TForm form;
  TViewport3D* vp = nullptr;
};

TEST_F(DepthAndLightsTest, NearerMeshWinsWhateverTheOrderInEveryGroup) {
  // Left pair: far one first; right pair: near one first; a lone ball at the top. Each pair
  // overlaps on screen, so it shares one depth clear.
  Ball("FarL", {-1.5f, 0, 2}, 2.f, Flat("Green", 0xFF00FF00));
  Ball("NearL", {-1.5f, 0, 0}, 1.f, Flat("Red", 0xFFFF0000));
  Ball("NearR", {1.5f, 0, 0}, 1.f, Flat("Blue", 0xFF0000FF));
  Ball("FarR", {1.5f, 0, 2}, 2.f, Flat("Yellow", 0xFFFFFF00));
  Ball("Top", {0, -1.6f, 0}, 0.6f, Flat("White", 0xFFFFFFFF));
  const TBitmap bmp = Render();
  auto centre = [&](glm::vec3 p) {
    // Camera at z = -6 looking along +Z with -Y up: project by hand with the default 45 degrees.
    const float f = float(H) * 0.5f / std::tan(glm::radians(22.5f));
    return At(bmp, int(std::lround(W * 0.5f + p.x * f / (p.z + 6))), int(std::lround(H * 0.5f + p.y * f / (p.z + 6))));
  };
  const RGBA l = centre({-1.5f, 0, 0}), r = centre({1.5f, 0, 0}), t = centre({0, -1.6f, 0});
  EXPECT_TRUE(l.r > 200 && l.g < 50) << l.r << " " << l.g << " " << l.b;
  EXPECT_TRUE(r.b > 200 && r.r < 50) << r.r << " " << r.g << " " << r.b;
  EXPECT_TRUE(t.r > 200 && t.g > 200 && t.b > 200);
  // The far balls' rims show around the near ones, and the whole of each ball is drawn: a point
  // just inside the far left ball's edge.
  const RGBA rim = centre({-1.5f, 0.9f, 2});
  EXPECT_TRUE(rim.g > 200 && rim.r < 50) << rim.r << " " << rim.g << " " << rim.b;
}

TEST_F(DepthAndLightsTest, LightInsideAOneSidedSphereAddsNothingAndOutsideItLights) {
  auto* mat = TFmxObject::Make<TLightMaterialSource>(&form, &form, "Star");
  mat->Diffuse = 0xFFFFFFFF;
  mat->Ambient = 0xFF303030;
  mat->Specular = 0xFF808080;
  TSphere* star = Ball("Star", {0, 0, 0}, 3.f, mat);
  star->SetSubdivisions(32, 24);
  const TBitmap unlit = Render();
  auto* light = TFmxObject::Make<TLight>(&form, star, "Inside");
  light->Position = {0, 0, 0};
  const TBitmap inside = Render();
  for (int y = 0; y < H; y += 7)
    for (int x = 0; x < W; x += 7) {
      const RGBA a = At(unlit, x, y), b = At(inside, x, y);
      ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << x << "," << y;
    }
  light->Position = {0, 0, -3};  // between the camera and the sphere
  const TBitmap outside = Render();
  EXPECT_GT(MeanLuma(outside, W / 2 - 20, H / 2 - 20, W / 2 + 20, H / 2 + 20),
            MeanLuma(unlit, W / 2 - 20, H / 2 - 20, W / 2 + 20, H / 2 + 20) + 40);
}

}  // namespace
