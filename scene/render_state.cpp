// The fixed render state of the scene: background, shading, depth test, three
// coloured directional lights and the checkerboard texture.
#include <stdlib.h>

#include "viewer_gl.h"

#include "scene.h"
#include "viewer.h"

SceneState sceneState = {
    10,                  // subdivisions
    1,                   // filled
    {0.0f, 0.0f, 0.0f},  // spin
};

enum { CHECKER_SIZE = 8, CHECKER_TEXEL_BYTES = 3 };

unsigned char *makeCheckerTexture(void) {
  unsigned char *pixels =
      (unsigned char *)calloc(CHECKER_SIZE * CHECKER_SIZE * CHECKER_TEXEL_BYTES, 1);  // all black
  if (!pixels) return NULL;
  for (int r = 0; r < CHECKER_SIZE; r++) {
    for (int c = 0; c < CHECKER_SIZE; c++) {
      if ((r + c) % 2 == 0) continue;
      unsigned char *texel = pixels + (r * CHECKER_SIZE + c) * CHECKER_TEXEL_BYTES;
      texel[0] = texel[1] = texel[2] = 255;
    }
  }
  return pixels;
}

// Directional lights (w = 0).  Their positions are given while the modelview
// matrix is the identity, so they stay fixed in eye space as the scene turns.
struct Light {
  GLenum light;
  float position[4];
  const float *(*diffuse)(void);
};
static const Light lights[] = {
    {GL_LIGHT0, {1.0f, 1.0f, 1.0f, 0.0f}, colorGreen},
    {GL_LIGHT1, {-1.0f, 1.0f, 1.0f, 0.0f}, colorBlue},
    {GL_LIGHT2, {0.0f, -1.0f, 1.0f, 0.0f}, colorRed},
};

// Everything else keeps OpenGL's defaults: no material calls and the
// GL_MODULATE texture environment, so black texels stay black and white
// texels show the coloured light.
void initScene(void) {
  glClearColor(0.75f, 0.75f, 0.75f, 0.0f);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_NORMALIZE);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHT1);
  glEnable(GL_LIGHT2);

  // OpenGL copies the pixels, so the buffer goes straight back.  Without it
  // the texture stays incomplete and the spheres are drawn lit but plain.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  unsigned char *checker = makeCheckerTexture();
  if (checker) {
    glTexImage2D(GL_TEXTURE_2D, 0, 3, CHECKER_SIZE, CHECKER_SIZE, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 checker);
    free(checker);
  }
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);

  for (const Light &light : lights) {
    glLightfv(light.light, GL_POSITION, light.position);
    glLightfv(light.light, GL_DIFFUSE, light.diffuse());
  }
}
