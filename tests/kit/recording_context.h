#pragma once
// A TContext3D that draws nothing and records what it was asked to do, and a context manager that
// hands such contexts out: lets the kit's drawing code be checked without a GPU.
#include <functional>
#include <memory>
#include <vector>
#include "framework/context3d.h"
#include "framework/mesh_data.h"

class TRecordingContext : public TContext3D {
 public:
  struct TMeshCall {
    size_t vertices = 0;
    TMatrix3D model{1.f};
    const TMaterialSource* material = nullptr;
  };
  struct TLinesCall {
    std::vector<glm::vec3> points;
    TMatrix3D model{1.f};
    TAlphaColor color = 0;
    float opacity = 0;
  };

  TRecordingContext(int w, int h) : w_(w), h_(h) {}
  int Width() const override { return w_; }
  int Height() const override { return h_; }
  bool BeginScene() override {
    ++beginScenes;
    inScene = beginSucceeds;
    return beginSucceeds;
  }
  void EndScene() override {
    ++endScenes;
    inScene = false;
  }
  void Clear(TAlphaColor color, float depth, bool clearColor, bool clearDepth) override {
    clears.push_back({color, depth, clearColor, clearDepth});
    lastClear = color;
  }
  void SetCameraMatrix(const TMatrix3D& view) override { camera = view; }
  const TMatrix3D& CameraMatrix() const override { return camera; }
  void SetProjection(float angle, float, float) override { projectionAngle = angle; }
  void SetLights(const std::vector<TLightInfo>& l) override { lights = l; }
  void DrawMesh(const TMeshData& mesh, const TMatrix3D& model, const TMaterialSource* material, float,
                bool) override {
    meshes.push_back({mesh.Vertices.size(), model, material});
  }
  void DrawLines(const std::vector<glm::vec3>& points, const TMatrix3D& model, TAlphaColor color,
                 float opacity) override {
    lines.push_back({points, model, color, opacity});
  }
  // Fills the bitmap with the colour last cleared to, as a real target would hold it.
  void CopyToBitmap(TBitmap& bmp) override {
    ++copies;
    bmp.Clear(lastClear);
  }

  struct TClearCall {
    TAlphaColor color;
    float depth;
    bool color_, depth_;
  };
  bool beginSucceeds = true;
  bool inScene = false;
  int beginScenes = 0, endScenes = 0, copies = 0;
  std::vector<TClearCall> clears;
  TAlphaColor lastClear = 0xFF123456;  // what the target holds before any clear
  TMatrix3D camera{1.f};
  float projectionAngle = 0;
  std::vector<TLightInfo> lights;
  std::vector<TMeshCall> meshes;
  std::vector<TLinesCall> lines;

 private:
  int w_, h_;
};

// Hands out recording contexts and remembers them (and what they were asked for).
class TRecordingContextManager : public TContextManager {
 public:
  struct TRequest {
    int width, height, samples;
    bool depth;
  };
  std::unique_ptr<TContext3D> CreateFromTexture(int width, int height, int samples, bool depth) override {
    requests.push_back({width, height, samples, depth});
    if (fail) return nullptr;
    auto ctx = std::make_unique<TRecordingContext>(width, height);
    last = ctx.get();
    return ctx;
  }
  bool fail = false;
  std::vector<TRequest> requests;
  TRecordingContext* last = nullptr;  // owned by whoever asked for it
};
