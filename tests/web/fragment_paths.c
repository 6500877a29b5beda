/* Softpipe's fragment shaders in straight C against its TGSI interpreter.
 *
 * Built for WebAssembly against the web SDK's libOSMesa and run under node
 * (fragment_paths_test.sh).  Every case draws the same seeded random
 * triangles twice, each time in a fresh OSMesa context on a float RGBA
 * buffer, so that what is read back is the fragment shader's output, bit
 * for bit: once with SOFTPIPE_FAST_SHADERS=false (every shader on the
 * interpreter, every texture lookup the whole way), once with the fast
 * paths on (the fixed-function shaders in straight C, the short way for
 * nearest lookups from repeating power-of-two textures).  The two colour
 * buffers and depth buffers must be equal to the last bit.  SOFTPIPE_DEBUG=fast makes
 * Mesa say on stderr which shaders it runs in straight C; stderr goes to a
 * file the program reads back, so each case also checks that its shader
 * took the path the case is about (or none, for the shapes left to the
 * interpreter), and that the switch turns them all off.
 *
 * The inputs: colours at 0, 1 and random values between; texture
 * coordinates at 0, 1, texel edges, far outside the texture (±1e4) and
 * random; q from 1/8 to 8; flat and smooth shading; orthographic and
 * perspective views, so that 1/w varies; every wrap mode and filter, with
 * and without mipmaps, 1D and 2D, power-of-two and not, with and without
 * a swizzle; the texture formats and environment modes GL 1.1 combines
 * with the colour.
 *
 * The depth tests in straight C (SOFTPIPE_FAST_DEPTH; 24-bit depth with its
 * 8 stencil bits or 8 unused ones) against softpipe's general depth test
 * the same way: each depth case draws a first layer of triangles with the
 * general test (alpha test on, which it alone takes; on Z24S8 a stencil
 * test writing a different value under each triangle), then a second
 * layer, some triangles again at the same depth, some new, under the
 * case's own state, and the colour, depth and stencil read back must be
 * equal to the bit, with the occlusion query's count where the case has
 * one.  The depth cases also check which depth test Mesa reports, and that
 * states the fast tests do not cover (stencil test, alpha test, depth
 * clamp, GL_NEVER, 16-bit depth) keep the general one.
 *
 * The vertex shaders in straight C (DRAW_FAST_VS) against the interpreter
 * the same way, in every case: the fixed-function ones of the fragment and
 * depth cases, and lit cases (one to three lights, directional and
 * positional, specular with a shininess of 0, 128 and between, local
 * viewer, two-sided, colour material, attenuation, a spot light, normals
 * unit, long, short and zero, normalized, rescaled or as given) and two
 * ARB vertex programs: one of many operations with swizzles and negations,
 * one reading its constants through an address register, which must stay
 * on the interpreter.  DRAW_FAST_VS_DEBUG=true makes Mesa say which ran
 * in straight C.
 *
 * Last, the fragment and lit cases again on an RGBA8 buffer, whose bytes
 * softpipe writes back from its float tiles (SOFTPIPE_FAST_TILES: in one
 * loop in straight C, or through the format's pack function); the window
 * is larger than a tile, so that the tiles at its edges are clipped.
 */
#define GL_GLEXT_PROTOTYPES
#define _POSIX_C_SOURCE 200112L
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/osmesa.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define SIZE 72 /* more than a 64 x 64 tile: the tiles at its edges are clipped */
#define TRIANGLES 48
#define LOG_FILE "/tmp/softpipe.log"

enum coords { COORD_NONE, COORD_2, COORD_4, COORD_CONSTANT };
enum colours { COLOUR_VERTEX, COLOUR_CONSTANT };

struct texture_case {
  GLenum target; /* 0: no texture */
  GLenum format;
  GLenum env;
  GLenum min_filter, mag_filter;
  GLenum wrap;
  int width, height;
  const GLint *swizzle; /* GL_TEXTURE_SWIZZLE_RGBA, or NULL */
};

struct fragment_case {
  const char *name;
  const char *path; /* the fast path Mesa must report, NULL for none */
  struct texture_case texture;
  enum coords coords;
  enum colours colours;
  GLenum shading;
  int perspective;
};

#define TEX2D(format, env, min, mag, wrap, w, h) \
  { GL_TEXTURE_2D, format, env, min, mag, wrap, w, h, NULL }
#define TEXTURED "texture and colour"
static const GLint swizzle_bar0[4] = {GL_BLUE, GL_ONE, GL_RED, GL_ZERO};
static const GLint swizzle_ag1r[4] = {GL_ALPHA, GL_GREEN, GL_ONE, GL_RED};
#define N GL_NEAREST
#define L GL_LINEAR

static const struct fragment_case cases[] = {
    {"colour, smooth", "colour", {0}, COORD_NONE, COLOUR_VERTEX, GL_SMOOTH, 0},
    {"colour, flat", "colour", {0}, COORD_NONE, COLOUR_VERTEX, GL_FLAT, 0},
    {"colour, smooth, perspective", "colour", {0}, COORD_NONE, COLOUR_VERTEX, GL_SMOOTH, 1},
    {"colour, constant (arrays without colours)",
     "colour",
     {0},
     COORD_NONE,
     COLOUR_CONSTANT,
     GL_SMOOTH,
     1},
    {"RGB modulate, nearest, repeat", TEXTURED, TEX2D(GL_RGB, GL_MODULATE, N, N, GL_REPEAT, 8, 8),
     COORD_2, COLOUR_VERTEX, GL_SMOOTH, 0},
    {"RGB modulate, nearest, repeat, perspective", TEXTURED,
     TEX2D(GL_RGB, GL_MODULATE, N, N, GL_REPEAT, 8, 8), COORD_2, COLOUR_VERTEX, GL_SMOOTH, 1},
    {"RGB modulate, nearest, repeat, flat, perspective", TEXTURED,
     TEX2D(GL_RGB, GL_MODULATE, N, N, GL_REPEAT, 8, 8), COORD_2, COLOUR_VERTEX, GL_FLAT, 1},
    {"RGB modulate, q, perspective", TEXTURED, TEX2D(GL_RGB, GL_MODULATE, L, L, GL_REPEAT, 8, 8),
     COORD_4, COLOUR_VERTEX, GL_SMOOTH, 1},
    {"RGB modulate, constant coordinate", TEXTURED,
     TEX2D(GL_RGB, GL_MODULATE, L, N, GL_REPEAT, 8, 8), COORD_CONSTANT, COLOUR_VERTEX, GL_SMOOTH,
     1},
    {"RGB modulate, constant colour", TEXTURED, TEX2D(GL_RGB, GL_MODULATE, N, N, GL_REPEAT, 8, 8),
     COORD_2, COLOUR_CONSTANT, GL_SMOOTH, 1},
    {"RGBA modulate, linear, repeat, not a power of two", TEXTURED,
     TEX2D(GL_RGBA, GL_MODULATE, L, L, GL_REPEAT, 5, 3), COORD_2, COLOUR_VERTEX, GL_SMOOTH, 1},
    {"RGBA modulate, nearest, clamp", TEXTURED, TEX2D(GL_RGBA, GL_MODULATE, N, N, GL_CLAMP, 8, 4),
     COORD_4, COLOUR_VERTEX, GL_SMOOTH, 1},
    {"RGBA modulate, linear, clamp", TEXTURED, TEX2D(GL_RGBA, GL_MODULATE, L, L, GL_CLAMP, 8, 4),
     COORD_4, COLOUR_VERTEX, GL_SMOOTH, 1},
    {"RGBA modulate, nearest, clamp to edge", TEXTURED,
     TEX2D(GL_RGBA, GL_MODULATE, N, N, GL_CLAMP_TO_EDGE, 4, 8), COORD_2, COLOUR_VERTEX, GL_SMOOTH,
     1},
    {"RGBA modulate, linear, clamp to edge", TEXTURED,
     TEX2D(GL_RGBA, GL_MODULATE, L, L, GL_CLAMP_TO_EDGE, 4, 8), COORD_2, COLOUR_VERTEX, GL_SMOOTH,
     0},
    {"RGBA modulate, nearest, clamp to border", TEXTURED,
     TEX2D(GL_RGBA, GL_MODULATE, N, N, GL_CLAMP_TO_BORDER, 8, 8), COORD_2, COLOUR_VERTEX, GL_SMOOTH,
     1},
    {"RGBA modulate, linear, clamp to border", TEXTURED,
     TEX2D(GL_RGBA, GL_MODULATE, L, L, GL_CLAMP_TO_BORDER, 8, 8), COORD_4, COLOUR_VERTEX, GL_SMOOTH,
     1},
    {"RGBA modulate, nearest, mirrored repeat", TEXTURED,
     TEX2D(GL_RGBA, GL_MODULATE, N, N, GL_MIRRORED_REPEAT, 8, 8), COORD_2, COLOUR_VERTEX, GL_SMOOTH,
     1},
    {"RGBA modulate, linear, mirrored repeat, not a power of two", TEXTURED,
     TEX2D(GL_RGBA, GL_MODULATE, L, L, GL_MIRRORED_REPEAT, 7, 5), COORD_4, COLOUR_VERTEX, GL_SMOOTH,
     1},
    {"RGBA modulate, nearest mipmap nearest", TEXTURED,
     TEX2D(GL_RGBA, GL_MODULATE, GL_NEAREST_MIPMAP_NEAREST, N, GL_REPEAT, 16, 16), COORD_4,
     COLOUR_VERTEX, GL_SMOOTH, 1},
    {"RGBA modulate, linear mipmap nearest", TEXTURED,
     TEX2D(GL_RGBA, GL_MODULATE, GL_LINEAR_MIPMAP_NEAREST, L, GL_REPEAT, 16, 16), COORD_2,
     COLOUR_VERTEX, GL_SMOOTH, 1},
    {"RGBA modulate, nearest mipmap linear", TEXTURED,
     TEX2D(GL_RGBA, GL_MODULATE, GL_NEAREST_MIPMAP_LINEAR, N, GL_CLAMP_TO_EDGE, 16, 8), COORD_4,
     COLOUR_VERTEX, GL_SMOOTH, 1},
    {"RGBA modulate, linear mipmap linear", TEXTURED,
     TEX2D(GL_RGBA, GL_MODULATE, GL_LINEAR_MIPMAP_LINEAR, L, GL_MIRRORED_REPEAT, 16, 16), COORD_4,
     COLOUR_VERTEX, GL_SMOOTH, 1},
    {"RGBA modulate, nearest, repeat, swizzled",
     TEXTURED,
     {GL_TEXTURE_2D, GL_RGBA, GL_MODULATE, N, N, GL_REPEAT, 8, 8, swizzle_bar0},
     COORD_2,
     COLOUR_VERTEX,
     GL_SMOOTH,
     1},
    {"RGBA modulate, linear, repeat, swizzled",
     TEXTURED,
     {GL_TEXTURE_2D, GL_RGBA, GL_MODULATE, L, L, GL_REPEAT, 8, 8, swizzle_ag1r},
     COORD_4,
     COLOUR_VERTEX,
     GL_SMOOTH,
     1},
    {"RGBA replace", TEXTURED, TEX2D(GL_RGBA, GL_REPLACE, N, N, GL_REPEAT, 8, 8), COORD_2,
     COLOUR_VERTEX, GL_SMOOTH, 1},
    {"RGB replace", TEXTURED, TEX2D(GL_RGB, GL_REPLACE, L, L, GL_REPEAT, 8, 8), COORD_4,
     COLOUR_VERTEX, GL_SMOOTH, 1},
    {"luminance modulate", TEXTURED, TEX2D(GL_LUMINANCE, GL_MODULATE, N, N, GL_REPEAT, 8, 8),
     COORD_2, COLOUR_VERTEX, GL_SMOOTH, 1},
    {"luminance and alpha modulate", TEXTURED,
     TEX2D(GL_LUMINANCE_ALPHA, GL_MODULATE, L, L, GL_REPEAT, 8, 8), COORD_4, COLOUR_VERTEX,
     GL_SMOOTH, 1},
    {"alpha modulate", TEXTURED, TEX2D(GL_ALPHA, GL_MODULATE, N, N, GL_REPEAT, 8, 8), COORD_2,
     COLOUR_VERTEX, GL_SMOOTH, 1},
    {"intensity modulate", TEXTURED, TEX2D(GL_INTENSITY, GL_MODULATE, L, L, GL_REPEAT, 8, 8),
     COORD_4, COLOUR_VERTEX, GL_SMOOTH, 1},
    {"1D RGBA modulate",
     TEXTURED,
     {GL_TEXTURE_1D, GL_RGBA, GL_MODULATE, L, L, GL_REPEAT, 16, 1, NULL},
     COORD_4,
     COLOUR_VERTEX,
     GL_SMOOTH,
     1},
    /* Shapes left to the interpreter. */
    {"RGBA decal (interpreter)", NULL, TEX2D(GL_RGBA, GL_DECAL, N, N, GL_REPEAT, 8, 8), COORD_2,
     COLOUR_VERTEX, GL_SMOOTH, 1},
    {"RGBA blend (interpreter)", NULL, TEX2D(GL_RGBA, GL_BLEND, L, L, GL_REPEAT, 8, 8), COORD_2,
     COLOUR_VERTEX, GL_SMOOTH, 1},
};

/* A small seeded generator, the same sequence for both runs of a case. */
static uint32_t seed;
/* The occlusion query's count of the last depth case that has one. */
static GLuint samples_passed;
static uint32_t next_random(void) {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}
static float uniform(float lo, float hi) {
  return lo + (hi - lo) * (float)next_random() / 16777216.0f;
}

/* A value of a colour channel: the ends exactly, often. */
static float colour_value(void) {
  switch (next_random() % 6) {
    case 0:
      return 0.0f;
    case 1:
      return 1.0f;
    default:
      return uniform(0.0f, 1.0f);
  }
}

/* A texture coordinate: 0, 1, texel edges, far outside, random. */
static float coord_value(int texels) {
  switch (next_random() % 8) {
    case 0:
      return 0.0f;
    case 1:
      return 1.0f;
    case 2:
      return (float)(next_random() % (2 * texels + 1)) / (float)texels - 0.5f;
    case 3:
      return (next_random() & 1) ? 1.0e4f : -1.0e4f;
    default:
      return uniform(-3.0f, 3.0f);
  }
}

static void upload_texture(const struct texture_case *t) {
  GLint level = 0;
  int w = t->width, h = t->height;
  int mipmapped = t->min_filter != GL_NEAREST && t->min_filter != GL_LINEAR;
  glTexParameteri(t->target, GL_TEXTURE_MIN_FILTER, (GLint)t->min_filter);
  glTexParameteri(t->target, GL_TEXTURE_MAG_FILTER, (GLint)t->mag_filter);
  glTexParameteri(t->target, GL_TEXTURE_WRAP_S, (GLint)t->wrap);
  glTexParameteri(t->target, GL_TEXTURE_WRAP_T, (GLint)t->wrap);
  {
    static const GLfloat border[4] = {0.25f, 0.5f, 0.75f, 0.625f};
    glTexParameterfv(t->target, GL_TEXTURE_BORDER_COLOR, border);
  }
  if (t->swizzle) glTexParameteriv(t->target, GL_TEXTURE_SWIZZLE_RGBA, t->swizzle);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, (GLint)t->env);
  {
    static const GLfloat env_colour[4] = {0.3f, 0.6f, 0.9f, 0.4f};
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, env_colour);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (;;) {
    unsigned char texels[16 * 16 * 4];
    int i;
    for (i = 0; i < w * h * 4; i++) {
      uint32_t r = next_random();
      /* The ends of the range often, as the colours. */
      texels[i] = (unsigned char)(r % 5 == 0 ? 0 : r % 5 == 1 ? 255 : (r >> 4) & 255);
    }
    if (t->target == GL_TEXTURE_1D)
      glTexImage1D(GL_TEXTURE_1D, level, (GLint)t->format, w, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    else
      glTexImage2D(GL_TEXTURE_2D, level, (GLint)t->format, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   texels);
    if (!mipmapped || (w == 1 && h == 1)) break;
    w = w > 1 ? w / 2 : 1;
    h = h > 1 ? h / 2 : 1;
    level++;
  }
  glEnable(t->target);
}

/* The case's triangles, from its seed. */
static void draw_case(const struct fragment_case *c, int index) {
  GLfloat vertices[TRIANGLES * 3][3], colours[TRIANGLES * 3][4], coords[TRIANGLES * 3][4];
  int i, k;
  seed = 0x5eed0000u + (uint32_t)index;

  glViewport(0, 0, SIZE, SIZE);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glShadeModel(c->shading);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (c->perspective)
    glFrustum(-1.0, 1.0, -1.0, 1.0, 1.0, 10.0);
  else
    glOrtho(-1.0, 1.0, -1.0, 1.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  if (c->perspective) glTranslatef(0.0f, 0.0f, -2.0f);
  if (c->texture.target) upload_texture(&c->texture);

  for (i = 0; i < TRIANGLES * 3; i++) {
    vertices[i][0] = uniform(-1.2f, 1.2f);
    vertices[i][1] = uniform(-1.2f, 1.2f);
    /* Far and near corners, so that 1/w differs across a triangle. */
    vertices[i][2] = c->perspective ? uniform(-0.9f, 1.6f) : uniform(-0.9f, 0.9f);
    for (k = 0; k < 4; k++) colours[i][k] = colour_value();
    coords[i][0] = coord_value(c->texture.width);
    coords[i][1] = coord_value(c->texture.height);
    coords[i][2] = uniform(-1.0f, 1.0f);
    coords[i][3] = c->coords == COORD_4 ? exp2f(uniform(-3.0f, 3.0f)) : 1.0f;
  }

  if (c->colours == COLOUR_CONSTANT) {
    /* Vertex arrays without colours: the colour is the current one. */
    glColor4f(0.75f, 0.25f, 1.0f, 0.5f);
    if (c->coords == COORD_CONSTANT || c->coords == COORD_NONE) glTexCoord2f(0.3f, 0.7f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    if (c->coords == COORD_2 || c->coords == COORD_4) {
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glTexCoordPointer(c->coords == COORD_4 ? 4 : 2, GL_FLOAT, 0, coords);
    }
    glDrawArrays(GL_TRIANGLES, 0, TRIANGLES * 3);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
  } else {
    if (c->coords == COORD_CONSTANT) glTexCoord2f(0.3f, 0.7f);
    glBegin(GL_TRIANGLES);
    for (i = 0; i < TRIANGLES * 3; i++) {
      glColor4fv(colours[i]);
      if (c->coords == COORD_2)
        glTexCoord2fv(coords[i]);
      else if (c->coords == COORD_4)
        glTexCoord4f(coords[i][0] * coords[i][3], coords[i][1] * coords[i][3], coords[i][2],
                     coords[i][3]);
      glVertex3fv(vertices[i]);
    }
    glEnd();
  }
  glFinish();
}

/* The depth cases: a buffer format, the state of the second layer. */
enum depth_extra { EXTRA_NONE, EXTRA_STENCIL, EXTRA_ALPHA, EXTRA_CLAMP, EXTRA_QUERY, EXTRA_RANGE };

struct depth_case {
  const char *name;
  const char *path; /* the depth test Mesa must report, NULL for none */
  int depth_bits, stencil_bits;
  GLenum func;
  GLboolean write;
  GLclampd clear;
  enum depth_extra extra;
};

static const struct depth_case depth_cases[] = {
    {"z24s8 less, writes", "z24s8 less, writes", 24, 8, GL_LESS, GL_TRUE, 1.0, EXTRA_NONE},
    {"z24s8 lequal, writes", "z24s8 lequal, writes", 24, 8, GL_LEQUAL, GL_TRUE, 1.0, EXTRA_NONE},
    {"z24s8 less, no writes", "z24s8 less, no writes", 24, 8, GL_LESS, GL_FALSE, 1.0, EXTRA_NONE},
    {"z24s8 lequal, no writes", "z24s8 lequal, no writes", 24, 8, GL_LEQUAL, GL_FALSE, 1.0,
     EXTRA_NONE},
    /* Mesa turns the writes of an equal test off: they would not change a bit. */
    {"z24s8 equal, writes", "z24s8 equal, no writes", 24, 8, GL_EQUAL, GL_TRUE, 1.0, EXTRA_NONE},
    {"z24s8 greater, writes", "z24s8 greater, writes", 24, 8, GL_GREATER, GL_TRUE, 0.0, EXTRA_NONE},
    {"z24s8 gequal, writes", "z24s8 gequal, writes", 24, 8, GL_GEQUAL, GL_TRUE, 0.0, EXTRA_NONE},
    {"z24s8 notequal, writes", "z24s8 notequal, writes", 24, 8, GL_NOTEQUAL, GL_TRUE, 0.5,
     EXTRA_NONE},
    {"z24s8 always, writes", "z24s8 always, writes", 24, 8, GL_ALWAYS, GL_TRUE, 0.5, EXTRA_NONE},
    {"z24s8 less, writes, occlusion query", "z24s8 less, writes", 24, 8, GL_LESS, GL_TRUE, 1.0,
     EXTRA_QUERY},
    {"z24s8 lequal, writes, depth range and offset", "z24s8 lequal, writes", 24, 8, GL_LEQUAL,
     GL_TRUE, 1.0, EXTRA_RANGE},
    {"z24x8 less, writes", "z24x8 less, writes", 24, 0, GL_LESS, GL_TRUE, 1.0, EXTRA_NONE},
    {"z24x8 lequal, no writes", "z24x8 lequal, no writes", 24, 0, GL_LEQUAL, GL_FALSE, 1.0,
     EXTRA_NONE},
    {"z24x8 greater, writes, occlusion query", "z24x8 greater, writes", 24, 0, GL_GREATER, GL_TRUE,
     0.0, EXTRA_QUERY},
    /* States left to the general test. */
    {"z24s8 less, stencil test (general)", NULL, 24, 8, GL_LESS, GL_TRUE, 1.0, EXTRA_STENCIL},
    {"z24s8 less, alpha test (general)", NULL, 24, 8, GL_LESS, GL_TRUE, 1.0, EXTRA_ALPHA},
    {"z24s8 less, depth clamp (general)", NULL, 24, 8, GL_LESS, GL_TRUE, 1.0, EXTRA_CLAMP},
    {"z24s8 never (general)", NULL, 24, 8, GL_NEVER, GL_TRUE, 1.0, EXTRA_NONE},
    {"z16 less (general or its own)", NULL, 16, 0, GL_LESS, GL_TRUE, 1.0, EXTRA_NONE},
};

/* One layer of smooth-shaded triangles: every third one of the first layer
 * is drawn again by the second, at the same depth in another colour. */
static void draw_layer(const struct depth_case *c, int layer, GLfloat (*vertices)[3]) {
  int i, k;
  for (i = 0; i < TRIANGLES; i++) {
    int again = layer == 1 && i % 3 == 0;
    if (c->stencil_bits && (layer == 0 || c->extra == EXTRA_STENCIL))
      glStencilFunc(layer == 0 ? GL_ALWAYS : GL_NOTEQUAL, (GLint)(next_random() % 256), 0xffu);
    glBegin(GL_TRIANGLES);
    for (k = 0; k < 3; k++) {
      GLfloat *v = vertices[i * 3 + k];
      glColor4f(colour_value(), colour_value(), colour_value(), colour_value());
      if (!again) {
        v[0] = uniform(-1.2f, 1.2f);
        v[1] = uniform(-1.2f, 1.2f);
        /* The near and far planes exactly, often, and beyond them. */
        switch (next_random() % 6) {
          case 0:
            v[2] = -1.0f;
            break;
          case 1:
            v[2] = 1.0f;
            break;
          default:
            v[2] = uniform(-1.3f, 1.3f);
        }
      }
      glVertex3fv(v);
    }
    glEnd();
  }
}

static void draw_depth_case(const struct depth_case *c, int index) {
  static GLfloat vertices[TRIANGLES * 3][3];
  GLuint query = 0;
  seed = 0xdee90000u + (uint32_t)index;

  glViewport(0, 0, SIZE, SIZE);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClearDepth(c->clear);
  glClearStencil(0x5a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glShadeModel(GL_SMOOTH);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-1.0, 1.0, -1.0, 1.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotatef(20.0f, 1.0f, 0.5f, 0.0f);

  /* The first layer, on the general test: depth values and stencil bits
   * for the second to meet. */
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_ALWAYS, 0.0f);
  if (c->stencil_bits) {
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  }
  draw_layer(c, 0, vertices);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_STENCIL_TEST);

  glDepthFunc(c->func);
  glDepthMask(c->write);
  switch (c->extra) {
    case EXTRA_STENCIL:
      glEnable(GL_STENCIL_TEST);
      glStencilOp(GL_KEEP, GL_INCR, GL_DECR);
      break;
    case EXTRA_ALPHA:
      glEnable(GL_ALPHA_TEST);
      glAlphaFunc(GL_GREATER, 0.25f);
      break;
    case EXTRA_CLAMP:
      glEnable(GL_DEPTH_CLAMP);
      break;
    case EXTRA_QUERY:
      glGenQueries(1, &query);
      glBeginQuery(GL_SAMPLES_PASSED, query);
      break;
    case EXTRA_RANGE:
      glDepthRange(0.2, 0.7);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(1.5f, 3.0f);
      break;
    case EXTRA_NONE:
      break;
  }
  draw_layer(c, 1, vertices);
  if (query) {
    glEndQuery(GL_SAMPLES_PASSED);
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples_passed);
    glDeleteQueries(1, &query);
  }
  glFinish();
}

/* The lit cases: fixed-function lighting, whose vertex shaders are the
 * longest the state tracker makes. */
enum lit_normals { NORMALS_AS_GIVEN, NORMALS_NORMALIZE, NORMALS_RESCALE };

struct lit_case {
  const char *name;
  int expected; /* its vertex shader must run in straight C */
  int lights;
  int positional, spot, attenuation, local_viewer, two_side, colour_material;
  enum lit_normals normals;
  const char *program; /* an ARB vertex program drawn instead, or NULL */
};

/* A vertex program of many operations on the colour, with swizzles and
 * negations; and one that reads its constants through an address
 * register, which the interpreter alone does. */
static const char assorted_program[] =
    "!!ARBvp1.0\n"
    "PARAM mvp[4] = { state.matrix.mvp };\n"
    "PARAM k = { 0.5, -2.0, 0.25, 3.0 };\n"
    "TEMP t, u;\n"
    "DP4 result.position.x, mvp[0], vertex.position;\n"
    "DP4 result.position.y, mvp[1], vertex.position;\n"
    "DP4 result.position.z, mvp[2], vertex.position;\n"
    "DP4 result.position.w, mvp[3], vertex.position;\n"
    "MUL t, vertex.color.zxyw, k;\n"
    "MAD t, -t.yzwx, vertex.normal.xyzz, vertex.color;\n"
    "DP3 u.x, vertex.normal, vertex.normal;\n"
    "RSQ u.y, u.x;\n"
    "RCP u.z, vertex.color.x;\n"
    "POW u.w, vertex.color.y, k.w;\n"
    "MAX t.x, t.x, -u.y;\n"
    "MIN t.y, t.y, u.z;\n"
    "SLT u.x, vertex.color.z, k.x;\n"
    "SGE u.z, vertex.color.w, k.z;\n"
    "ADD t.z, t.z, u.x;\n"
    "MAD result.color, t, u.wzyx, -k.xzyw;\n"
    "END\n";
static const char indirect_program[] =
    "!!ARBvp1.0\n"
    "PARAM mvp[4] = { state.matrix.mvp };\n"
    "PARAM colours[3] = { {1, 0, 0, 1}, {0, 1, 0, 1}, {0.25, 0.5, 1, 0.75} };\n"
    "ADDRESS a;\n"
    "TEMP t;\n"
    "DP4 result.position.x, mvp[0], vertex.position;\n"
    "DP4 result.position.y, mvp[1], vertex.position;\n"
    "DP4 result.position.z, mvp[2], vertex.position;\n"
    "DP4 result.position.w, mvp[3], vertex.position;\n"
    "MUL t.x, vertex.color.x, 2.99;\n"
    "ARL a.x, t.x;\n"
    "MUL result.color, colours[a.x], vertex.color.y;\n"
    "END\n";

static const struct lit_case lit_cases[] = {
    {"lit, one directional light", 1, 1, 0, 0, 0, 0, 0, 0, NORMALS_AS_GIVEN, NULL},
    {"lit, two positional lights, specular, normalize (the lists window)", 1, 2, 1, 0, 0, 0, 0, 0,
     NORMALS_NORMALIZE, NULL},
    {"lit, three lights, local viewer, rescale", 1, 3, 1, 0, 0, 1, 0, 0, NORMALS_RESCALE, NULL},
    {"lit, colour material, two lights", 1, 2, 0, 0, 0, 0, 0, 1, NORMALS_NORMALIZE, NULL},
    {"lit, attenuation", 1, 2, 1, 0, 1, 0, 0, 0, NORMALS_NORMALIZE, NULL},
    {"lit, spot light", 1, 1, 1, 1, 1, 0, 0, 0, NORMALS_NORMALIZE, NULL},
    {"lit, two-sided", 1, 2, 1, 0, 0, 0, 1, 0, NORMALS_NORMALIZE, NULL},
    {"vertex program, assorted operations", 1, 0, 0, 0, 0, 0, 0, 1, NORMALS_AS_GIVEN,
     assorted_program},
    {"vertex program, indirect constants (interpreter)", 0, 0, 0, 0, 0, 0, 0, 1, NORMALS_AS_GIVEN,
     indirect_program},
};

static void draw_lit_case(const struct lit_case *c, int index) {
  int i, k;
  seed = 0x11670000u + (uint32_t)index;

  glViewport(0, 0, SIZE, SIZE);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glShadeModel(GL_SMOOTH);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-1.0, 1.0, -1.0, 1.0, 1.0, 10.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -2.0f);
  glRotatef(uniform(0.0f, 360.0f), 0.3f, 1.0f, 0.2f);
  if (c->normals == NORMALS_RESCALE) glScalef(1.5f, 1.5f, 1.5f);

  glEnable(GL_LIGHTING);
  if (c->local_viewer) glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
  if (c->two_side) glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  {
    const GLfloat ambient[4] = {uniform(0.0f, 0.3f), uniform(0.0f, 0.3f), uniform(0.0f, 0.3f),
                                1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  }
  for (i = 0; i < c->lights; i++) {
    const GLenum light = GL_LIGHT0 + (GLenum)i;
    GLfloat position[4], diffuse[4], specular[4];
    for (k = 0; k < 3; k++) {
      position[k] = uniform(-5.0f, 5.0f);
      diffuse[k] = colour_value();
      specular[k] = colour_value();
    }
    position[3] = c->positional ? 1.0f : 0.0f;
    diffuse[3] = specular[3] = 1.0f;
    glLightfv(light, GL_POSITION, position);
    glLightfv(light, GL_DIFFUSE, diffuse);
    glLightfv(light, GL_SPECULAR, specular);
    if (c->attenuation) {
      glLightf(light, GL_CONSTANT_ATTENUATION, uniform(0.5f, 1.5f));
      glLightf(light, GL_LINEAR_ATTENUATION, uniform(0.0f, 0.5f));
      glLightf(light, GL_QUADRATIC_ATTENUATION, uniform(0.0f, 0.2f));
    }
    if (c->spot) {
      const GLfloat direction[3] = {-position[0], -position[1], -position[2]};
      glLightfv(light, GL_SPOT_DIRECTION, direction);
      glLightf(light, GL_SPOT_CUTOFF, 40.0f);
      glLightf(light, GL_SPOT_EXPONENT, 8.0f);
    }
    glEnable(light);
  }
  if (c->normals == NORMALS_NORMALIZE) glEnable(GL_NORMALIZE);
  if (c->normals == NORMALS_RESCALE) glEnable(GL_RESCALE_NORMAL);
  if (c->colour_material) {
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
  }
  if (c->program) {
    GLuint program;
    glGenProgramsARB(1, &program);
    glBindProgramARB(GL_VERTEX_PROGRAM_ARB, program);
    glProgramStringARB(GL_VERTEX_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB,
                       (GLsizei)strlen(c->program), c->program);
    glEnable(GL_VERTEX_PROGRAM_ARB);
  }

  for (i = 0; i < 2 * TRIANGLES; i++) {
    const GLfloat diffuse[4] = {colour_value(), colour_value(), colour_value(), colour_value()};
    const GLfloat specular[4] = {colour_value(), colour_value(), colour_value(), 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    /* Shininess 0 (pow of 0 to 0), 128 and between. */
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS,
                i % 7 == 0   ? 0.0f
                : i % 7 == 1 ? 128.0f
                             : uniform(1.0f, 100.0f));
    glBegin(GL_TRIANGLES);
    for (k = 0; k < 3; k++) {
      /* Unit normals, long and short ones, and now and then none at all. */
      GLfloat n[3] = {uniform(-1.0f, 1.0f), uniform(-1.0f, 1.0f), uniform(-1.0f, 1.0f)};
      if (next_random() % 16 == 0) n[0] = n[1] = n[2] = 0.0f;
      if (c->colour_material) glColor4f(colour_value(), colour_value(), colour_value(), 1.0f);
      glNormal3fv(n);
      glVertex3f(uniform(-1.2f, 1.2f), uniform(-1.2f, 1.2f), uniform(-0.9f, 1.6f));
    }
    glEnd();
  }
  glFinish();
}

struct picture {
  GLfloat colour[SIZE * SIZE * 4];
  GLuint depth[SIZE * SIZE];
  GLubyte stencil[SIZE * SIZE];
  GLuint samples;
  char log[4096];
};

/* What Mesa wrote to stderr since the last call. */
static void take_log(char *log, size_t size) {
  FILE *f;
  size_t n = 0;
  fflush(stderr);
  f = fopen(LOG_FILE, "r");
  if (f) {
    n = fread(log, 1, size - 1, f);
    fclose(f);
  }
  log[n] = '\0';
  if (!freopen(LOG_FILE, "w", stderr)) abort();
}

/* Draws a case in a fresh context with the fast paths on or off. */
typedef void (*draw_function)(const void *c, int index);
/* The colour buffer's type: GL_FLOAT, whose values are the fragments'
 * own, or GL_UNSIGNED_BYTE, written back from softpipe's tiles. */
static GLenum buffer_type = GL_FLOAT;

static int render(const char *name, draw_function draw, const void *c, int depth_bits,
                  int stencil_bits, int index, int fast, struct picture *out) {
  static GLfloat buffer[SIZE * SIZE * 4];
  OSMesaContext context;
  setenv("SOFTPIPE_FAST_SHADERS", fast ? "true" : "false", 1);
  setenv("SOFTPIPE_FAST_DEPTH", fast ? "true" : "false", 1);
  setenv("DRAW_FAST_VS", fast ? "true" : "false", 1);
  setenv("SOFTPIPE_FAST_TILES", fast ? "true" : "false", 1);
  take_log(out->log, sizeof(out->log));
  context = OSMesaCreateContextExt(OSMESA_RGBA, depth_bits, stencil_bits, 0, NULL);
  if (!context || !OSMesaMakeCurrent(context, buffer, buffer_type, SIZE, SIZE)) {
    printf("FAIL: %s: no OSMesa context on its buffer\n", name);
    return 0;
  }
  samples_passed = 0;
  draw(c, index);
  out->samples = samples_passed;
  glReadPixels(0, 0, SIZE, SIZE, GL_RGBA, GL_FLOAT, out->colour);
  glReadPixels(0, 0, SIZE, SIZE, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, out->depth);
  memset(out->stencil, 0, sizeof(out->stencil));
  if (stencil_bits)
    glReadPixels(0, 0, SIZE, SIZE, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, out->stencil);
  if (glGetError() != GL_NO_ERROR) {
    printf("FAIL: %s: a GL error\n", name);
    return 0;
  }
  OSMesaDestroyContext(context);
  take_log(out->log, sizeof(out->log));
  return 1;
}

static void draw_fragment(const void *c, int index) {
  draw_case((const struct fragment_case *)c, index);
}
static void draw_depth(const void *c, int index) {
  draw_depth_case((const struct depth_case *)c, index);
}
static void draw_lit(const void *c, int index) {
  draw_lit_case((const struct lit_case *)c, index);
}

/* The vertex shaders Mesa ran in straight C: with them on, at least one
 * where the case expects it, none where it does not; with them off, none. */
/* The RGBA8 tiles' write-back in straight C: on an RGBA8 buffer with the
 * fast paths on, and only then. */
static int check_tile_paths(const char *name, const char *log, int fast) {
  const int found = strstr(log, "RGBA8 tiles written back in straight C") != NULL;
  if (found != (fast && buffer_type == GL_UNSIGNED_BYTE)) {
    printf(
        "FAIL: %s: with the fast paths %s on %s, the RGBA8 tiles were %swritten back in straight "
        "C\n",
        name, fast ? "on" : "off", buffer_type == GL_FLOAT ? "floats" : "RGBA8",
        found ? "" : "not ");
    return 0;
  }
  return 1;
}

static int check_vertex_paths(const char *name, int expected, const char *log, int fast) {
  const char *left = strstr(log, "vertex shader left to the interpreter");
  const int found = strstr(log, "vertex shader in straight C: ") != NULL;
  if (found != (fast && expected)) {
    const char *end = left ? strchr(left, '\n') : NULL;
    printf("FAIL: %s: with the fast paths %s, %s vertex shader ran in straight C (%.*s)\n", name,
           fast ? "on" : "off", found ? "a" : "no", end ? (int)(end - left) : 0, left ? left : "");
    return 0;
  }
  return 1;
}

/* The fast paths Mesa reported, against what the case expects. */
static int check_paths(const struct fragment_case *c, const char *log, int fast) {
  char expected[128];
  const char *at = log;
  int found = 0;
  snprintf(expected, sizeof(expected), "fast path: %s\n", c->path ? c->path : "");
  while ((at = strstr(at, "fast path: ")) != NULL) {
    if (!fast || !c->path || strncmp(at, expected, strlen(expected)) != 0) {
      const char *end = strchr(at, '\n');
      printf("FAIL: %s: with the fast paths %s, Mesa ran \"%.*s\"\n", c->name, fast ? "on" : "off",
             end ? (int)(end - at) : (int)strlen(at), at);
      return 0;
    }
    found = 1;
    at += strlen(expected);
  }
  if (fast && c->path && !found) {
    printf("FAIL: %s: its shader did not take the fast path \"%s\"\n", c->name, c->path);
    return 0;
  }
  return 1;
}

/* The depth tests in straight C Mesa reported: with them on, the case's
 * own and no other (or none); with them off, none. */
static int check_depth_paths(const char *name, const char *path, const char *log, int fast) {
  static const char prefix[] = "depth test in straight C: ";
  const char *at = log;
  int found = 0;
  while ((at = strstr(at, prefix)) != NULL) {
    const char *line = at + strlen(prefix), *end = strchr(line, '\n');
    int length = end ? (int)(end - line) : (int)strlen(line);
    if (!fast || !path || length != (int)strlen(path) || strncmp(line, path, strlen(path)) != 0) {
      printf("FAIL: %s: with the fast paths %s, Mesa ran the depth test \"%.*s\" in straight C\n",
             name, fast ? "on" : "off", length, line);
      return 0;
    }
    found = 1;
    at = line + length;
  }
  if (fast && path && !found) {
    printf("FAIL: %s: the depth test \"%s\" did not run in straight C\n", name, path);
    return 0;
  }
  return 1;
}

static int compare(const char *name, int interpreted, const struct picture *slow,
                   const struct picture *fast) {
  int i, drawn = 0, textured = 0;
  for (i = 0; i < SIZE * SIZE; i++) {
    if (memcmp(&slow->colour[i * 4], &fast->colour[i * 4], 4 * sizeof(GLfloat)) != 0) {
      const GLfloat *a = &slow->colour[i * 4], *b = &fast->colour[i * 4];
      printf(
          "FAIL: %s: pixel (%d, %d) is (%.9g %.9g %.9g %.9g) on the interpreter, "
          "(%.9g %.9g %.9g %.9g) on the fast path\n",
          name, i % SIZE, i / SIZE, a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3]);
      return 0;
    }
    if (slow->depth[i] != fast->depth[i]) {
      printf("FAIL: %s: the depth at (%d, %d) differs: %u against %u\n", name, i % SIZE, i / SIZE,
             slow->depth[i], fast->depth[i]);
      return 0;
    }
    if (slow->stencil[i] != fast->stencil[i]) {
      printf("FAIL: %s: the stencil at (%d, %d) differs: %u against %u\n", name, i % SIZE, i / SIZE,
             slow->stencil[i], fast->stencil[i]);
      return 0;
    }
    if (slow->depth[i] != 0xffffffffu && slow->depth[i] != 0) drawn++;
    /* A channel strictly between 0 and 1 that is not a colour's 8 bits
     * times a texel's: what interpolation and filtering make. */
    if (slow->colour[i * 4] > 0.0f && slow->colour[i * 4] < 1.0f) textured++;
  }
  /* The case must have drawn something to compare: most of the window. */
  if (drawn < SIZE * SIZE / 2 || textured < SIZE * SIZE / 8) {
    printf("FAIL: %s: only %d pixels drawn, %d of them between 0 and 1\n", name, drawn, textured);
    return 0;
  }
  if (slow->samples != fast->samples) {
    printf("FAIL: %s: the occlusion query counted %u samples, against %u\n", name, slow->samples,
           fast->samples);
    return 0;
  }
  printf("ok: %s: %d pixels drawn, equal to the bit%s\n", name, drawn,
         interpreted ? " (both on the general path)" : "");
  return 1;
}

int main(void) {
  static struct picture slow, fast;
  const int fragment_count = (int)(sizeof(cases) / sizeof(cases[0]));
  const int depth_count = (int)(sizeof(depth_cases) / sizeof(depth_cases[0]));
  const int lit_count = (int)(sizeof(lit_cases) / sizeof(lit_cases[0]));
  int i, failures = 0;
  /* Read once, when the first context is made. */
  setenv("SOFTPIPE_DEBUG", "fast", 1);
  setenv("DRAW_FAST_VS_DEBUG", "true", 1);
  if (!freopen(LOG_FILE, "w", stderr)) return 2;
  for (i = 0; i < fragment_count; i++) {
    const struct fragment_case *c = &cases[i];
    if (!render(c->name, draw_fragment, c, 24, 0, i, 0, &slow) ||
        !render(c->name, draw_fragment, c, 24, 0, i, 1, &fast) || !check_paths(c, slow.log, 0) ||
        !check_paths(c, fast.log, 1) ||
        !check_depth_paths(c->name, "z24x8 less, writes", slow.log, 0) ||
        !check_depth_paths(c->name, "z24x8 less, writes", fast.log, 1) ||
        !check_vertex_paths(c->name, 1, slow.log, 0) ||
        !check_vertex_paths(c->name, 1, fast.log, 1) || !check_tile_paths(c->name, fast.log, 1) ||
        !compare(c->name, !c->path, &slow, &fast))
      failures++;
  }
  for (i = 0; i < depth_count; i++) {
    const struct depth_case *c = &depth_cases[i];
    if (!render(c->name, draw_depth, c, c->depth_bits, c->stencil_bits, i, 0, &slow) ||
        !render(c->name, draw_depth, c, c->depth_bits, c->stencil_bits, i, 1, &fast) ||
        !check_depth_paths(c->name, c->path, slow.log, 0) ||
        !check_depth_paths(c->name, c->path, fast.log, 1) ||
        !compare(c->name, !c->path, &slow, &fast))
      failures++;
    else if (c->extra == EXTRA_QUERY && slow.samples == 0) {
      printf("FAIL: %s: the occlusion query counted no sample\n", c->name);
      failures++;
    }
  }
  for (i = 0; i < lit_count; i++) {
    const struct lit_case *c = &lit_cases[i];
    if (!render(c->name, draw_lit, c, 24, 0, i, 0, &slow) ||
        !render(c->name, draw_lit, c, 24, 0, i, 1, &fast) ||
        !check_vertex_paths(c->name, c->expected, slow.log, 0) ||
        !check_vertex_paths(c->name, c->expected, fast.log, 1) ||
        !compare(c->name, !c->expected, &slow, &fast))
      failures++;
  }
  /* The fragment and lit cases again on RGBA8, written back from the tiles. */
  buffer_type = GL_UNSIGNED_BYTE;
  for (i = 0; i < fragment_count + lit_count; i++) {
    const struct fragment_case *f = i < fragment_count ? &cases[i] : NULL;
    const struct lit_case *l = f ? NULL : &lit_cases[i - fragment_count];
    char name[160];
    snprintf(name, sizeof(name), "%s, RGBA8", f ? f->name : l->name);
    if (!render(name, f ? draw_fragment : draw_lit, f ? (const void *)f : (const void *)l, 24, 0,
                f ? i : i - fragment_count, 0, &slow) ||
        !render(name, f ? draw_fragment : draw_lit, f ? (const void *)f : (const void *)l, 24, 0,
                f ? i : i - fragment_count, 1, &fast) ||
        !check_tile_paths(name, slow.log, 0) || !check_tile_paths(name, fast.log, 1) ||
        !compare(name, 0, &slow, &fast))
      failures++;
  }
  printf("%d of %d cases equal on both paths\n",
         2 * fragment_count + depth_count + 2 * lit_count - failures,
         2 * fragment_count + depth_count + 2 * lit_count);
  return failures ? 1 : 0;
}
