/* Depth and stencil read back with glReadPixels (and copied with
 * glCopyPixels and glBlitFramebuffer) through OSMesa, each scene printed as
 * lines "KIND SCENE W H HEX", the rows bottom first:
 *   z   GL_DEPTH_COMPONENT as GL_UNSIGNED_INT, 8 hex digits a value
 *   f   GL_DEPTH_COMPONENT as GL_FLOAT, the float's bits
 *   h   GL_DEPTH_COMPONENT as GL_UNSIGNED_SHORT, 4 digits
 *   s   GL_STENCIL_INDEX as GL_UNSIGNED_BYTE, 2 digits
 *   d   GL_DEPTH_STENCIL as GL_UNSIGNED_INT_24_8, 8 digits
 *   c   GL_RGBA as GL_UNSIGNED_BYTE, 8 digits
 * The same source is built for Linux against Debian's libOSMesa (llvmpipe)
 * and for the page against the web SDK's (the WebGL 2 driver);
 * readback_session.mjs compares them.  Then "renderer NAME" and "done".
 */
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/osmesa.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define W 64
#define H 48

static unsigned char buffer[W * H * 4];
static unsigned char pixels[W * H * 4];

/* Prints one read-back of the box (x, y, w, h) as "KIND SCENE W H HEX". */
static void print_read(const char *kind, const char *scene, int x, int y, int w, int h) {
  GLenum format = GL_DEPTH_COMPONENT, type = GL_UNSIGNED_INT;
  int size = 4;
  switch (kind[0]) {
    case 'f':
      type = GL_FLOAT;
      break;
    case 'h':
      type = GL_UNSIGNED_SHORT, size = 2;
      break;
    case 's':
      format = GL_STENCIL_INDEX, type = GL_UNSIGNED_BYTE, size = 1;
      break;
    case 'd':
      format = GL_DEPTH_STENCIL_EXT, type = GL_UNSIGNED_INT_24_8_EXT;
      break;
    case 'c':
      format = GL_RGBA, type = GL_UNSIGNED_BYTE;
      break;
  }
  memset(pixels, 0xee, sizeof pixels);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, w, h, format, type, pixels);
  printf("%s %s %d %d ", kind, scene, w, h);
  for (int i = 0; i < w * h; i++) {
    /* Each value as a number, whatever the machine's byte order. */
    unsigned v = size == 1        ? pixels[i]
                 : size == 2      ? ((unsigned short *)pixels)[i]
                 : kind[0] == 'c' ? (unsigned)pixels[i * 4] << 24 | pixels[i * 4 + 1] << 16 |
                                        pixels[i * 4 + 2] << 8 | pixels[i * 4 + 3]
                                  : ((unsigned *)pixels)[i];
    printf("%0*x", size * 2, v);
  }
  printf("\n");
  GLenum error = glGetError();
  if (error != GL_NO_ERROR) printf("error %s %s 0x%x\n", kind, scene, error);
}

static void print_all(const char *kinds, const char *scene) {
  glFinish();
  for (const char *k = kinds; *k; k++) print_read((char[]){*k, 0}, scene, 0, 0, W, H);
}

static void reset(void) {
  glViewport(0, 0, W, H);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDepthRange(0, 1);
  glStencilMask(0xff);
  glStencilFunc(GL_ALWAYS, 0, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glColor3f(1, 1, 1);
  glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
  glClearDepth(1.0);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

/* A triangle sloped in depth: z from z0 at its first corner to z1 at the
 * others, so that every row and column of it has depths of its own. */
static void sloped(float x0, float y0, float x1, float y1, float x2, float y2, float z0, float z1) {
  glBegin(GL_TRIANGLES);
  glVertex3f(x0, y0, z0);
  glVertex3f(x1, y1, z1);
  glVertex3f(x2, y2, (z0 + z1) / 2);
  glEnd();
}

/* Three triangles through several depth functions, overlapping. */
static void depth_functions(void) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glColor3f(1, 0, 0);
  sloped(-0.9f, -0.9f, 0.8f, -0.6f, -0.5f, 0.9f, -0.8f, 0.6f);
  glDepthFunc(GL_GREATER);
  glColor3f(0, 1, 0);
  sloped(0.9f, -0.8f, 0.6f, 0.9f, -0.7f, -0.2f, -0.9f, 0.9f);
  glDepthFunc(GL_LEQUAL);
  glColor3f(0, 0, 1);
  sloped(-0.2f, 0.95f, 0.95f, 0.1f, -0.95f, -0.3f, 0.7f, -0.7f);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_FALSE);
  glColor3f(1, 1, 0);
  sloped(-0.3f, -0.3f, 0.3f, -0.3f, 0.0f, 0.3f, -1.0f, -1.0f);
  glDepthMask(GL_TRUE);
}

static void scene_depth_functions(void) {
  reset();
  depth_functions();
  print_all("zfc", "functions");
  /* A box of it, and one value, as a picking program reads under the
   * pointer. */
  print_read("z", "functions_box", 11, 5, 29, 17);
  print_read("z", "functions_pick", 37, 21, 1, 1);
}

/* A cleared value, not a round one in 24 bits, nor one that a truncation
 * and a rounding take to different values: 0x2bcdef and a quarter. */
static void scene_cleared(void) {
  reset();
  glClearDepth((0x2bcdef + 0.25) / 16777215.0);
  glClearStencil(0xa5);
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  print_all("zfsd", "cleared");
}

static void scene_depth_range(void) {
  reset();
  glDepthRange(0.2, 0.7);
  glEnable(GL_DEPTH_TEST);
  sloped(-0.9f, -0.9f, 0.9f, -0.7f, -0.4f, 0.9f, -1.0f, 1.0f);
  glDepthRange(0.4, 0.9);
  sloped(0.9f, 0.9f, -0.9f, 0.7f, 0.4f, -0.9f, -1.0f, 1.0f);
  print_all("z", "depth_range");
}

static void scene_polygon_offset(void) {
  reset();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 8.0f);
  sloped(-0.9f, -0.9f, 0.9f, -0.7f, -0.4f, 0.9f, -0.5f, 0.5f);
  glPolygonOffset(-1.0f, -64.0f);
  sloped(0.9f, 0.9f, -0.9f, 0.7f, 0.4f, -0.9f, -0.2f, 0.2f);
  print_all("z", "polygon_offset");
}

static void scene_scissored_clear(void) {
  reset();
  glEnable(GL_DEPTH_TEST);
  sloped(-0.9f, -0.9f, 0.9f, -0.7f, -0.4f, 0.9f, -0.5f, 0.5f);
  glEnable(GL_SCISSOR_TEST);
  glScissor(8, 6, 20, 14);
  glClearDepth(0.25);
  glClearStencil(0x3c);
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glScissor(30, 20, 25, 22);
  glStencilMask(0xf0);
  glClearStencil(0xff);
  glClear(GL_STENCIL_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  print_all("zs", "scissored_clear");
}

/* The stencil operations, each on a triangle of its own overlapping the
 * others, with write and value masks. */
static void stencil_ops(void) {
  static const struct {
    GLenum func;
    int ref, value_mask, write_mask;
    GLenum pass;
  } ops[] = {
      {GL_ALWAYS, 0x81, 0xff, 0xff, GL_REPLACE}, {GL_ALWAYS, 0, 0xff, 0xff, GL_INCR},
      {GL_ALWAYS, 0, 0xff, 0x0f, GL_INVERT},     {GL_ALWAYS, 0, 0xff, 0xff, GL_DECR},
      {GL_EQUAL, 0x80, 0xf0, 0xff, GL_INCR},     {GL_NOTEQUAL, 0x5a, 0xff, 0x3c, GL_INVERT},
      {GL_ALWAYS, 0, 0xff, 0xff, GL_INCR_WRAP},  {GL_ALWAYS, 0, 0xff, 0xff, GL_DECR_WRAP},
  };
  glEnable(GL_STENCIL_TEST);
  for (unsigned i = 0; i < sizeof ops / sizeof ops[0]; i++) {
    float a = i * 0.2f - 0.9f;
    glStencilFunc(ops[i].func, ops[i].ref, ops[i].value_mask);
    glStencilMask(ops[i].write_mask);
    glStencilOp(GL_KEEP, GL_KEEP, ops[i].pass);
    glColor3f(i & 1, (i >> 1) & 1, (i >> 2) & 1);
    sloped(a, -0.9f, a + 0.9f, -0.5f + i * 0.1f, a + 0.2f, 0.9f, 0, 0);
  }
  glStencilMask(0xff);
  glDisable(GL_STENCIL_TEST);
}

static void scene_stencil(void) {
  reset();
  glClearStencil(0x5a);
  glClear(GL_STENCIL_BUFFER_BIT);
  stencil_ops();
  /* The stencil test reading what the operations wrote. */
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_LESS, 0x80, 0xff);
  glColor3f(1, 0.5f, 0);
  sloped(-1, -1, 1, -1, 0, 1, 0, 0);
  glDisable(GL_STENCIL_TEST);
  print_all("sc", "stencil");
}

/* The stencil operations over a cleared 0x5a, then the depth functions over
 * them: a window with both buffers drawn in. */
static void draw_depth_and_stencil(void) {
  reset();
  glClearStencil(0x5a);
  glClear(GL_STENCIL_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  stencil_ops();
  glDepthFunc(GL_LESS);
  depth_functions();
}

/* Depth and stencil together, read as GL_DEPTH_STENCIL. */
static void scene_depth_stencil(void) {
  draw_depth_and_stencil();
  print_all("dzs", "depth_stencil");
}

/* A read-back between two draws of the same state: blending, the stencil
 * test, a texture, the scissor test, a polygon offset and a viewport of
 * part of the window, none of them set again before the second draw. */
static void scene_mid_frame(void) {
  static const GLubyte texels[4 * 4 * 4] = {
      255, 0,   0,   255, 0,   255, 0,   255, 0,   0,   255, 255, 255, 255, 0,   255,
      0,   255, 255, 255, 255, 0,   255, 255, 128, 128, 128, 255, 255, 255, 255, 255,
      64,  0,   0,   255, 0,   64,  0,   255, 0,   0,   64,  255, 64,  64,  0,   255,
      0,   64,  64,  255, 64,  0,   64,  255, 200, 100, 50,  255, 50,  100, 200, 255,
  };
  GLuint tex;
  reset();
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  glClearStencil(0x01);
  glClear(GL_STENCIL_BUFFER_BIT);
  glViewport(4, 2, 56, 44);
  glEnable(GL_SCISSOR_TEST);
  glScissor(2, 3, 58, 40);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.0f, 1.0f);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, 0x01, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_TEXTURE_2D);
  glColor4f(1, 1, 1, 0.6f);
  for (int pass = 0; pass < 2; pass++) {
    float a = pass ? 0.1f : -0.9f;
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(a, -0.8f, -0.3f);
    glTexCoord2f(1, 0);
    glVertex3f(a + 0.8f, -0.8f, 0.2f);
    glTexCoord2f(1, 1);
    glVertex3f(a + 0.8f, 0.8f, 0.4f);
    glTexCoord2f(0, 1);
    glVertex3f(a, 0.8f, -0.1f);
    glEnd();
    /* Read back in the middle of the frame, the first time. */
    if (!pass) print_all("zs", "mid_frame_first");
  }
  glDisable(GL_TEXTURE_2D);
  glDeleteTextures(1, &tex);
  print_all("zsc", "mid_frame");
}

/* Depth and stencil copied within the window, glCopyPixels. */
static void scene_copy_pixels(void) {
  draw_depth_and_stencil();
  glDisable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glEnable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glOrtho(0, W, 0, H, -1, 1);
  glRasterPos2i(34, 26);
  glCopyPixels(2, 3, 28, 20, GL_DEPTH);
  glRasterPos2i(3, 25);
  glCopyPixels(30, 2, 30, 21, GL_STENCIL);
  print_all("zs", "copy_pixels");
}

/* The framebuffer object calls, from OSMesa (no header declares them
 * unless GL_GLEXT_PROTOTYPES, and no library need export them). */
#define FBO_CALLS(X)                                                   \
  X(PFNGLGENFRAMEBUFFERSEXTPROC, glGenFramebuffersEXT)                 \
  X(PFNGLGENRENDERBUFFERSEXTPROC, glGenRenderbuffersEXT)               \
  X(PFNGLBINDRENDERBUFFEREXTPROC, glBindRenderbufferEXT)               \
  X(PFNGLRENDERBUFFERSTORAGEEXTPROC, glRenderbufferStorageEXT)         \
  X(PFNGLBINDFRAMEBUFFEREXTPROC, glBindFramebufferEXT)                 \
  X(PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC, glFramebufferRenderbufferEXT) \
  X(PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC, glCheckFramebufferStatusEXT)   \
  X(PFNGLBLITFRAMEBUFFEREXTPROC, glBlitFramebufferEXT)                 \
  X(PFNGLDELETEFRAMEBUFFERSEXTPROC, glDeleteFramebuffersEXT)           \
  X(PFNGLDELETERENDERBUFFERSEXTPROC, glDeleteRenderbuffersEXT)
#define FBO_DECLARE(type, name) static type p_##name;
FBO_CALLS(FBO_DECLARE)
#define FBO_GET(type, name) p_##name = (type)(void (*)(void))OSMesaGetProcAddress(#name);

/* Depth blitted from the window into a framebuffer object's depth
 * renderbuffer of another size (GL_EXT_framebuffer_blit), read there. */
static void scene_blit(void) {
  FBO_CALLS(FBO_GET)
  reset();
  glEnable(GL_DEPTH_TEST);
  depth_functions();
  GLuint fb, rb[2];
  p_glGenFramebuffersEXT(1, &fb);
  p_glGenRenderbuffersEXT(2, rb);
  p_glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, rb[0]);
  p_glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_RGBA8, W, H);
  p_glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, rb[1]);
  p_glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH24_STENCIL8_EXT, W, H);
  p_glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, fb);
  p_glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT,
                                 rb[0]);
  p_glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                 rb[1]);
  p_glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_STENCIL_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                 rb[1]);
  GLenum status = p_glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
  if (status != GL_FRAMEBUFFER_COMPLETE_EXT) printf("error blit framebuffer 0x%x\n", status);
  glClearDepth(0.5);
  glClear(GL_DEPTH_BUFFER_BIT);
  p_glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, 0);
  p_glBlitFramebufferEXT(4, 2, 44, 32, 10, 12, 50, 42, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  p_glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, fb);
  print_all("z", "blit");
  p_glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  p_glDeleteFramebuffersEXT(1, &fb);
  p_glDeleteRenderbuffersEXT(2, rb);
}

/* The depth buffer copied into depth textures of 16 and 32 bits
 * (glCopyTexSubImage2D), read back with glGetTexImage. */
static void scene_depth_textures(void) {
  static const struct {
    GLenum internal_format;
    const char *name;
  } textures[] = {{GL_DEPTH_COMPONENT16, "texture16"}, {GL_DEPTH_COMPONENT32, "texture32"}};
  reset();
  depth_functions();
  for (unsigned i = 0; i < sizeof textures / sizeof textures[0]; i++) {
    GLuint tex;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, textures[i].internal_format, W, H, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, NULL);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, W, H);
    memset(pixels, 0xee, sizeof pixels);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, pixels);
    printf("z %s %d %d ", textures[i].name, W, H);
    for (int p = 0; p < W * H; p++) printf("%08x", ((unsigned *)pixels)[p]);
    printf("\n");
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) printf("error z %s 0x%x\n", textures[i].name, error);
    glDeleteTextures(1, &tex);
  }
}

/* A context of DEPTH bits and STENCIL bits, current on the buffer. */
static OSMesaContext context(int depth, int stencil) {
  OSMesaContext ctx = OSMesaCreateContextExt(OSMESA_RGBA, depth, stencil, 0, NULL);
  if (!ctx || !OSMesaMakeCurrent(ctx, buffer, GL_UNSIGNED_BYTE, W, H)) {
    printf("no context %d %d\n", depth, stencil);
    exit(1);
  }
  return ctx;
}

int main(void) {
  /* A GLUT window of GLUT_DEPTH | GLUT_STENCIL: 24-bit depth, 8-bit
   * stencil. */
  OSMesaContext ctx = context(24, 8);
  printf("renderer %s\n", (const char *)glGetString(GL_RENDERER));
  scene_depth_functions();
  scene_cleared();
  scene_depth_range();
  scene_polygon_offset();
  scene_scissored_clear();
  scene_stencil();
  scene_depth_stencil();
  scene_mid_frame();
  scene_copy_pixels();
  scene_blit();
  scene_depth_textures();
  OSMesaDestroyContext(ctx);

  /* GLUT_DEPTH alone, and a 16-bit depth buffer. */
  static const struct {
    int bits;
    const char *name, *kinds;
  } depths[] = {{24, "depth24", "zf"}, {16, "depth16", "zh"}};
  for (unsigned i = 0; i < sizeof depths / sizeof depths[0]; i++) {
    ctx = context(depths[i].bits, 0);
    GLint bits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &bits);
    printf("bits %s %d\n", depths[i].name, bits);
    reset();
    depth_functions();
    print_all(depths[i].kinds, depths[i].name);
    OSMesaDestroyContext(ctx);
  }
  printf("done\n");
  fflush(stdout);
  return 0;
}
