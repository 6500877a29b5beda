/*
 * glsl.c -- GLSL shaders through GLEW: a vertex buffer, uniforms and a
 * texture read from a file.
 *
 * A cube, its positions, normals and texture coordinates in one vertex
 * buffer, is drawn by one of two shader programs: GLSL 1.10, lit per
 * vertex, or GLSL 1.20, lit per fragment in bands of a palette (an array
 * constructor, new in 1.20).  Both take the light's direction, a tint and
 * the texture as uniforms.  The texture is the file tiles.ppm (a binary
 * PPM), read from the working directory; without it the program says why
 * on stderr and draws the cube untextured.
 *
 *   left drag      turn the cube
 *   Left / Right   turn it about y by 15 degrees
 *   Up / Down      turn it about x by 15 degrees
 *   s              the other shader program
 *   l              the light's next direction
 *   t              the texture on / off
 *   Escape         quit
 *
 * Build: cc glsl.c $(pkg-config --cflags --libs glew glut glu gl) -lm
 */
#include <GL/glew.h>
#include <GL/glut.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define LIGHTS 3

static const char *vertex110 =
    "#version 110\n"
    "attribute vec3 position;\n"
    "attribute vec3 normal;\n"
    "attribute vec2 coords;\n"
    "uniform vec3 light;\n"
    "varying float brightness;\n"
    "varying vec2 texel;\n"
    "void main() {\n"
    "  vec3 n = normalize(gl_NormalMatrix * normal);\n"
    "  brightness = 0.25 + 0.75 * max(dot(n, light), 0.0);\n"
    "  texel = coords;\n"
    "  gl_Position = gl_ModelViewProjectionMatrix * vec4(position, 1.0);\n"
    "}\n";

static const char *fragment110 =
    "#version 110\n"
    "uniform sampler2D tiles;\n"
    "uniform vec3 tint;\n"
    "uniform float textured;\n"
    "varying float brightness;\n"
    "varying vec2 texel;\n"
    "void main() {\n"
    "  vec3 surface = mix(vec3(1.0), texture2D(tiles, texel).rgb, textured);\n"
    "  gl_FragColor = vec4(surface * tint * brightness, 1.0);\n"
    "}\n";

static const char *vertex120 =
    "#version 120\n"
    "attribute vec3 position;\n"
    "attribute vec3 normal;\n"
    "attribute vec2 coords;\n"
    "varying vec3 facing;\n"
    "varying vec2 texel;\n"
    "void main() {\n"
    "  facing = gl_NormalMatrix * normal;\n"
    "  texel = coords;\n"
    "  gl_Position = gl_ModelViewProjectionMatrix * vec4(position, 1.0);\n"
    "}\n";

static const char *fragment120 =
    "#version 120\n"
    "uniform sampler2D tiles;\n"
    "uniform vec3 light;\n"
    "uniform vec3 tint;\n"
    "uniform float textured;\n"
    "varying vec3 facing;\n"
    "varying vec2 texel;\n"
    "const float bands[4] = float[4](0.3, 0.55, 0.8, 1.0);\n"
    "void main() {\n"
    "  float lit = max(dot(normalize(facing), light), 0.0);\n"
    "  float band = bands[int(min(lit * 4.0, 3.0))];\n"
    "  vec3 surface = mix(vec3(1.0), texture2D(tiles, texel).rgb, textured);\n"
    "  gl_FragColor = vec4(surface * tint * band, 1.0);\n"
    "}\n";

/* Unit-length light directions, towards the light. */
static const float lights[LIGHTS][3] = {
    {0.0f, 0.0f, 1.0f}, {0.6f, 0.64f, 0.48f}, {-0.8f, 0.0f, 0.6f}};

static GLuint programs[2], buffer, texture;
static int current = 0, light = 0, textured = 1;
static int turnX = 20, turnY = -30;
static int dragging = 0, lastX, lastY;

static GLuint compile(GLenum type, const char *source) {
  GLuint shader = glCreateShader(type);
  GLint compiled;
  glShaderSource(shader, 1, &source, NULL);
  glCompileShader(shader);
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (!compiled) {
    char log[1000];
    glGetShaderInfoLog(shader, sizeof log, NULL, log);
    fprintf(stderr, "glsl: a shader does not compile:\n%s\n", log);
    exit(1);
  }
  return shader;
}

static GLuint link(const char *vertex, const char *fragment) {
  GLuint program = glCreateProgram();
  GLint linked;
  glAttachShader(program, compile(GL_VERTEX_SHADER, vertex));
  glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragment));
  glBindAttribLocation(program, 0, "position");
  glBindAttribLocation(program, 1, "normal");
  glBindAttribLocation(program, 2, "coords");
  glLinkProgram(program);
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    fprintf(stderr, "glsl: a program does not link\n");
    exit(1);
  }
  return program;
}

/* Reads a binary PPM of 8-bit channels into a new RGB buffer; NULL, with
 * the reason on stderr, when it cannot. */
static unsigned char *readPPM(const char *name, int *width, int *height) {
  FILE *file = fopen(name, "rb");
  unsigned char *pixels;
  int maximum, c;
  size_t size;

  if (!file) {
    fprintf(stderr, "glsl: %s: %s\n", name, strerror(errno));
    return NULL;
  }
  if (fgetc(file) != 'P' || fgetc(file) != '6') {
    fprintf(stderr, "glsl: %s is not a binary PPM\n", name);
    fclose(file);
    return NULL;
  }
  /* Comments may come between the numbers of the header. */
  for (c = fgetc(file); c == '#' || c == ' ' || c == '\n'; c = fgetc(file))
    if (c == '#')
      while (c != '\n' && c != EOF) c = fgetc(file);
  ungetc(c, file);
  if (fscanf(file, "%d %d %d", width, height, &maximum) != 3 || maximum != 255 || *width < 1 ||
      *height < 1 || fgetc(file) == EOF) {
    fprintf(stderr, "glsl: %s has no header of an 8-bit PPM\n", name);
    fclose(file);
    return NULL;
  }
  size = (size_t)*width * (size_t)*height * 3;
  pixels = malloc(size);
  if (!pixels || fread(pixels, 1, size, file) != size) {
    fprintf(stderr, "glsl: %s is cut short\n", name);
    free(pixels);
    pixels = NULL;
  }
  fclose(file);
  return pixels;
}

static void makeTexture(void) {
  static const unsigned char grey[3] = {160, 160, 160};
  int width = 1, height = 1;
  unsigned char *pixels = readPPM("tiles.ppm", &width, &height);

  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE,
               pixels ? pixels : grey);
  if (!pixels) textured = 0;
  free(pixels);
}

/* The cube's 24 vertices, four a face: position, normal, texture
 * coordinates, eight floats each. */
static void makeCube(void) {
  static const float faces[6][3][3] = {
      /* normal, the face's first edge, its second */
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
  static const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  float vertices[24 * 8];
  int f, c, i;

  for (f = 0; f < 6; f++)
    for (c = 0; c < 4; c++) {
      float *v = vertices + (f * 4 + c) * 8;
      for (i = 0; i < 3; i++) {
        v[i] = faces[f][0][i] + corners[c][0] * faces[f][1][i] + corners[c][1] * faces[f][2][i];
        v[3 + i] = faces[f][0][i];
      }
      /* Two tiles of the texture across each face. */
      v[6] = corners[c][0] + 1.0f;
      v[7] = corners[c][1] + 1.0f;
    }
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
}

static void display(void) {
  const GLuint program = programs[current];

  glClearColor(0.15f, 0.15f, 0.2f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -6.0f);
  glRotatef((float)turnX, 1.0f, 0.0f, 0.0f);
  glRotatef((float)turnY, 0.0f, 1.0f, 0.0f);

  glUseProgram(program);
  glUniform3fv(glGetUniformLocation(program, "light"), 1, lights[light]);
  glUniform3f(glGetUniformLocation(program, "tint"), 1.0f, 0.95f, 0.85f);
  glUniform1f(glGetUniformLocation(program, "textured"), textured ? 1.0f : 0.0f);
  glUniform1i(glGetUniformLocation(program, "tiles"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);

  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), (void *)0);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), (void *)(3 * sizeof(float)));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float), (void *)(6 * sizeof(float)));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glDrawArrays(GL_QUADS, 0, 24);
  glDisableVertexAttribArray(0);
  glDisableVertexAttribArray(1);
  glDisableVertexAttribArray(2);
  glUseProgram(0);
  glutSwapBuffers();
}

static void reshape(int width, int height) {
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(40.0, (double)width / (height ? height : 1), 1.0, 20.0);
}

static void keyboard(unsigned char key, int x, int y) {
  (void)x;
  (void)y;
  switch (key) {
    case 's':
      current = !current;
      break;
    case 'l':
      light = (light + 1) % LIGHTS;
      break;
    case 't':
      textured = !textured;
      break;
    case 27:
      exit(0);
  }
  glutPostRedisplay();
}

static void special(int key, int x, int y) {
  (void)x;
  (void)y;
  switch (key) {
    case GLUT_KEY_LEFT:
      turnY -= 15;
      break;
    case GLUT_KEY_RIGHT:
      turnY += 15;
      break;
    case GLUT_KEY_UP:
      turnX -= 15;
      break;
    case GLUT_KEY_DOWN:
      turnX += 15;
      break;
  }
  glutPostRedisplay();
}

static void mouse(int button, int state, int x, int y) {
  if (button != GLUT_LEFT_BUTTON) return;
  dragging = state == GLUT_DOWN;
  lastX = x;
  lastY = y;
}

static void motion(int x, int y) {
  if (!dragging) return;
  turnY += x - lastX;
  turnX += y - lastY;
  lastX = x;
  lastY = y;
  glutPostRedisplay();
}

int main(int argc, char **argv) {
  GLenum error;
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(250, 250);
  glutInitWindowPosition(40, 40);
  glutCreateWindow("GLSL");

  error = glewInit();
  if (error != GLEW_OK) {
    fprintf(stderr, "glsl: %s\n", (const char *)glewGetErrorString(error));
    return 1;
  }
  if (!GLEW_VERSION_2_1) {
    fprintf(stderr, "glsl: OpenGL 2.1 is not there (%s)\n", (const char *)glGetString(GL_VERSION));
    return 1;
  }
  programs[0] = link(vertex110, fragment110);
  programs[1] = link(vertex120, fragment120);
  makeTexture();
  makeCube();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);

  glutDisplayFunc(display);
  glutReshapeFunc(reshape);
  glutKeyboardFunc(keyboard);
  glutSpecialFunc(special);
  glutMouseFunc(mouse);
  glutMotionFunc(motion);
  glutMainLoop();
  return 0;
}
