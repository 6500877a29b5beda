/* Small scenes drawn through OSMesa, each read back with glReadPixels and
 * printed as one line: "scene NAME W H HEX", the rows bottom first, RGBA.
 *
 * The same source is built for Linux against Debian's libOSMesa (llvmpipe)
 * and for the page against the web SDK's libOSMesa, where the page gives it
 * the WebGL 2 driver (webgl_test.sh compares the two).  Each scene is one
 * piece of what the Spheres frame needs: a clear, a smooth-shaded
 * triangle, a lit sphere of quad strips with a modulated mipmapped texture,
 * lines, polygon mode GL_LINE, a glBitmap label, the depth test, face
 * culling of both windings, a display list, and a scissored clear.  Then
 * "renderer NAME" and "version V", after "core 0|1" (whether a core profile
 * of OpenGL 3.3 was given); in the page, after the last scene,
 * OSMesaPresentWebGL's answer ("present 0|1"), so that the page can check
 * the canvas it drew into.
 */
#include <GL/gl.h>
#include <GL/osmesa.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#define W 96
#define H 80

static unsigned char buffer[W * H * 4];
static unsigned char pixels[W * H * 4];

static void print_scene(const char *name) {
  glFinish();
  memset(pixels, 0, sizeof pixels);
  glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  printf("scene %s %d %d ", name, W, H);
  for (int i = 0; i < W * H * 4; i++) printf("%02x", pixels[i]);
  printf("\n");
  GLenum error = glGetError();
  if (error != GL_NO_ERROR) printf("error %s 0x%x\n", name, error);
}

static void reset(void) {
  glViewport(0, 0, W, H);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glShadeModel(GL_SMOOTH);
  glColor3f(1, 1, 1);
  glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

static void scene_clear(void) {
  glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  print_scene("clear");
}

static void scene_triangle(void) {
  reset();
  glBegin(GL_TRIANGLES);
  glColor3f(1, 0, 0);
  glVertex2f(-0.8f, -0.7f);
  glColor3f(0, 1, 0);
  glVertex2f(0.8f, -0.5f);
  glColor3f(0, 0, 1);
  glVertex2f(-0.1f, 0.9f);
  glEnd();
  print_scene("triangle");
}

static GLuint checker_texture(void) {
  enum { T = 32 };
  static unsigned char texels[T * T * 3];
  for (int y = 0; y < T; y++)
    for (int x = 0; x < T; x++) {
      unsigned char *t = &texels[(y * T + x) * 3];
      int on = ((x / 4) + (y / 4)) & 1;
      t[0] = on ? 250 : 40;
      t[1] = on ? 220 : 90;
      t[2] = (unsigned char)(x * 8);
    }
  GLuint tex;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  /* Each level its own, as gluBuild2DMipmaps leaves them. */
  for (int level = 0, size = T; size >= 1; level++, size /= 2) {
    static unsigned char small[T * T * 3];
    int step = T / size;
    for (int y = 0; y < size; y++)
      for (int x = 0; x < size; x++)
        memcpy(&small[(y * size + x) * 3], &texels[(y * step * T + x * step) * 3], 3);
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGB, size, size, 0, GL_RGB, GL_UNSIGNED_BYTE, small);
  }
  return tex;
}

static void textured_quad(void) {
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(-0.9f, -0.9f);
  glTexCoord2f(2, 0);
  glVertex2f(0.9f, -0.8f);
  glTexCoord2f(2, 2);
  glVertex2f(0.7f, 0.9f);
  glTexCoord2f(0, 2);
  glVertex2f(-0.8f, 0.8f);
  glEnd();
}

static void scene_textured_quad(GLuint tex) {
  reset();
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glColor3f(0.9f, 0.6f, 1.0f);
  textured_quad();
  print_scene("textured_quad");
}

/* A sphere of quad strips with normals and texture coordinates, as the
 * Spheres program draws its bodies. */
static void sphere(float r, int slices, int stacks) {
  const float pi = 3.14159265f;
  for (int i = 0; i < stacks; i++) {
    float t0 = pi * i / stacks - pi / 2, t1 = pi * (i + 1) / stacks - pi / 2;
    glBegin(GL_QUAD_STRIP);
    for (int j = 0; j <= slices; j++) {
      float p = 2 * pi * j / slices;
      float x0 = cosf(t0) * cosf(p), y0 = sinf(t0), z0 = cosf(t0) * sinf(p);
      float x1 = cosf(t1) * cosf(p), y1 = sinf(t1), z1 = cosf(t1) * sinf(p);
      glNormal3f(x1, y1, z1);
      glTexCoord2f((float)j / slices, (float)(i + 1) / stacks);
      glVertex3f(r * x1, r * y1, r * z1);
      glNormal3f(x0, y0, z0);
      glTexCoord2f((float)j / slices, (float)i / stacks);
      glVertex3f(r * x0, r * y0, r * z0);
    }
    glEnd();
  }
}

static void lit_view(void) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-0.6, 0.6, -0.5, 0.5, 1, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0, 0, -3);
  glRotatef(25, 1, 0, 0);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  const GLfloat pos[] = {2, 3, 4, 0}, diffuse[] = {1, 0.9f, 0.8f, 1};
  glLightfv(GL_LIGHT0, GL_POSITION, pos);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glEnable(GL_COLOR_MATERIAL);
}

static void scene_lit_sphere(GLuint tex) {
  reset();
  lit_view();
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glColor3f(0.8f, 0.8f, 1.0f);
  sphere(1.0f, 24, 12);
  glDisable(GL_COLOR_MATERIAL);
  print_scene("lit_sphere");
}

static void scene_lines(void) {
  reset();
  glBegin(GL_LINES);
  for (int i = -4; i <= 4; i++) {
    glColor3f(0.5f, 0.5f, 0.5f);
    glVertex2f(i * 0.2f, -0.9f);
    glVertex2f(i * 0.2f, 0.9f);
    glVertex2f(-0.9f, i * 0.2f);
    glVertex2f(0.9f, i * 0.2f);
  }
  glColor3f(1, 0, 0);
  glVertex2f(0, 0);
  glVertex2f(0.95f, 0);
  glColor3f(0, 1, 0);
  glVertex2f(0, 0);
  glVertex2f(0, 0.95f);
  glEnd();
  glBegin(GL_LINE_LOOP);
  glColor3f(1, 1, 0);
  glVertex2f(-0.5f, -0.5f);
  glVertex2f(0.5f, -0.6f);
  glVertex2f(0.3f, 0.5f);
  glEnd();
  print_scene("lines");
}

static void scene_polygon_line(void) {
  reset();
  lit_view();
  glDisable(GL_LIGHTING);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glColor3f(0.9f, 0.9f, 0.2f);
  sphere(1.0f, 12, 6);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  print_scene("polygon_line");
}

static void scene_bitmap(void) {
  static const GLubyte letter[] = {0xc3, 0xc3, 0xc3, 0xff, 0xff, 0xc3, 0xc3, 0x66,
                                   0x3c, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  reset();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glColor3f(1, 1, 0);
  glRasterPos2f(-0.8f, -0.5f);
  for (int i = 0; i < 6; i++) glBitmap(8, 16, 0, 0, 10, 0, letter);
  glColor3f(0, 1, 1);
  glRasterPos2f(-0.2f, 0.4f);
  glBitmap(8, 16, 0, 0, 10, 0, letter);
  print_scene("bitmap");
}

static void scene_depth(void) {
  reset();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glBegin(GL_TRIANGLES);
  glColor3f(1, 0, 0);
  glVertex3f(-0.9f, -0.8f, -0.5f);
  glVertex3f(0.8f, -0.2f, 0.5f);
  glVertex3f(-0.9f, 0.7f, -0.5f);
  glColor3f(0, 0, 1);
  glVertex3f(0.9f, -0.8f, -0.5f);
  glVertex3f(0.9f, 0.7f, -0.5f);
  glVertex3f(-0.8f, 0.1f, 0.5f);
  glEnd();
  print_scene("depth");
}

static void scene_cull(void) {
  reset();
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glBegin(GL_TRIANGLES);
  /* Counter-clockwise: kept. */
  glColor3f(1, 0.5f, 0);
  glVertex2f(-0.9f, -0.8f);
  glVertex2f(-0.1f, -0.8f);
  glVertex2f(-0.5f, 0.8f);
  /* Clockwise: culled. */
  glColor3f(0, 0.5f, 1);
  glVertex2f(0.1f, -0.8f);
  glVertex2f(0.5f, 0.8f);
  glVertex2f(0.9f, -0.8f);
  glEnd();
  glFrontFace(GL_CW);
  glBegin(GL_TRIANGLES);
  glColor3f(0.5f, 1, 0.5f);
  glVertex2f(0.2f, 0.9f);
  glVertex2f(0.8f, 0.9f);
  glVertex2f(0.5f, 0.2f);
  glEnd();
  glFrontFace(GL_CCW);
  print_scene("cull");
}

static void scene_display_list(GLuint tex) {
  reset();
  GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, tex);
  glColor3f(1, 1, 1);
  textured_quad();
  glDisable(GL_TEXTURE_2D);
  glBegin(GL_TRIANGLE_FAN);
  glColor3f(1, 0, 1);
  glVertex2f(0, 0);
  for (int i = 0; i <= 8; i++) glVertex2f(0.3f * cosf(i * 0.4f), 0.3f * sinf(i * 0.4f));
  glEnd();
  glEndList();
  glPushMatrix();
  glScalef(0.5f, 0.5f, 1);
  glTranslatef(-0.8f, 0, 0);
  glCallList(list);
  glTranslatef(1.6f, 0, 0);
  glCallList(list);
  glPopMatrix();
  glDeleteLists(list, 1);
  print_scene("display_list");
}

static void scene_scissor(void) {
  reset();
  glEnable(GL_SCISSOR_TEST);
  glScissor(10, 20, 40, 30);
  glClearColor(1, 0.5f, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  print_scene("scissor");
}

/* Whether a core profile of OpenGL 3.3 can be had: not from a driver of
 * OpenGL 2.1, which must fail the context and go on. */
static int core_profile(void) {
  const int attribs[] = {OSMESA_FORMAT,
                         OSMESA_RGBA,
                         OSMESA_DEPTH_BITS,
                         24,
                         OSMESA_PROFILE,
                         OSMESA_CORE_PROFILE,
                         OSMESA_CONTEXT_MAJOR_VERSION,
                         3,
                         OSMESA_CONTEXT_MINOR_VERSION,
                         3,
                         0};
  OSMesaContext core = OSMesaCreateContextAttribs(attribs, NULL);
  if (core) OSMesaDestroyContext(core);
  return core != NULL;
}

int main(void) {
  printf("core %d\n", core_profile());
  OSMesaContext ctx = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, NULL);
  if (!ctx || !OSMesaMakeCurrent(ctx, buffer, GL_UNSIGNED_BYTE, W, H)) {
    printf("no context\n");
    return 1;
  }
  printf("renderer %s\n", (const char *)glGetString(GL_RENDERER));
  printf("version %s\n", (const char *)glGetString(GL_VERSION));
  GLuint tex = checker_texture();
  scene_clear();
  scene_triangle();
  scene_textured_quad(tex);
  scene_lit_sphere(tex);
  scene_lines();
  scene_polygon_line();
  scene_bitmap();
  scene_depth();
  scene_cull();
  scene_display_list(tex);
  scene_scissor();
#ifdef __EMSCRIPTEN__
  /* The last scene again, to the canvas. */
  int presented = OSMesaPresentWebGL();
  printf("present %d\n", presented ? 1 : 0);
  fflush(stdout);
  /* What the canvas shows, read in the same turn (its buffer is not kept
   * after it): the rows top first. */
  if (presented) EM_ASM({ Module.printCanvas($0, $1); }, W, H);
  /* And read back into the buffer given to OSMesaMakeCurrent, which the
   * webgl screen leaves alone until asked: the rows bottom first, as
   * OSMesa keeps them by default (OSMESA_Y_UP). */
  memset(buffer, 0, sizeof buffer);
  int readBack = OSMesaReadBackWebGL();
  printf("readback %d\n", readBack ? 1 : 0);
  if (readBack) {
    printf("buffer %d %d ", W, H);
    for (int i = 0; i < W * H * 4; i++) printf("%02x", buffer[i]);
    printf("\n");
  }
#endif
  printf("done\n");
  fflush(stdout);
  OSMesaDestroyContext(ctx);
  return 0;
}
