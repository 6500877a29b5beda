/*
 * core.c -- an OpenGL 3.3 core profile context: vertex array objects,
 * buffers and #version 330 shaders, with no fixed-function state at all.
 *
 * The window asks GLUT for a 3.3 core context; GLEW loads the functions.
 * A vertex array object holds a buffer of positions and colours and a
 * buffer of indices: a ring of quads drawn with glDrawElements, and a
 * hexagon in the middle drawn with glDrawArrays from a second vertex array
 * object.  The shaders take a turn and a scale as uniforms (the matrix is
 * made here, as core OpenGL has no matrix stack), and a uniform colour
 * that tints the ring.
 *
 *   Left / Right   turn the ring by 15 degrees
 *   + / -          a larger / smaller ring
 *   c              the ring's next tint
 *   h              the hexagon on / off
 *   w              outlines / filled polygons
 *   Escape         quit
 *
 * Build: cc core.c $(pkg-config --cflags --libs glew glut glu gl) -lm
 */
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#define PI 3.14159265358979323846
#define SEGMENTS 12
#define TINTS 4

static const char *vertexSource =
    "#version 330 core\n"
    "layout(location = 0) in vec2 position;\n"
    "layout(location = 1) in vec3 colour;\n"
    "uniform mat2 turn;\n"
    "uniform float scale;\n"
    "out vec3 shade;\n"
    "void main() {\n"
    "  shade = colour;\n"
    "  gl_Position = vec4(scale * (turn * position), 0.0, 1.0);\n"
    "}\n";

static const char *fragmentSource =
    "#version 330 core\n"
    "in vec3 shade;\n"
    "uniform vec3 tint;\n"
    "out vec4 fragment;\n"
    "void main() {\n"
    "  fragment = vec4(shade * tint, 1.0);\n"
    "}\n";

static const float tints[TINTS][3] = {
    {1.0f, 1.0f, 1.0f}, {1.0f, 0.5f, 0.25f}, {0.25f, 1.0f, 0.5f}, {0.5f, 0.5f, 1.0f}};

static GLuint program, ring, hexagon;
static GLint turnLocation, scaleLocation, tintLocation;
static int angle = 0, size = 4, tint = 0, showHexagon = 1, outlines = 0;

static GLuint compile(GLenum type, const char *source) {
  GLuint shader = glCreateShader(type);
  GLint compiled;
  glShaderSource(shader, 1, &source, NULL);
  glCompileShader(shader);
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (!compiled) {
    char log[1000];
    glGetShaderInfoLog(shader, sizeof log, NULL, log);
    fprintf(stderr, "core: a shader does not compile:\n%s\n", log);
    exit(1);
  }
  return shader;
}

static void makeProgram(void) {
  GLint linked;
  program = glCreateProgram();
  glAttachShader(program, compile(GL_VERTEX_SHADER, vertexSource));
  glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragmentSource));
  glLinkProgram(program);
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    fprintf(stderr, "core: the program does not link\n");
    exit(1);
  }
  turnLocation = glGetUniformLocation(program, "turn");
  scaleLocation = glGetUniformLocation(program, "scale");
  tintLocation = glGetUniformLocation(program, "tint");
}

/* A vertex array object over interleaved x, y, r, g, b vertices. */
static GLuint makeVertexArray(const float *vertices, int count) {
  GLuint array, buffer;
  glGenVertexArrays(1, &array);
  glBindVertexArray(array);
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(count * 5 * sizeof(float)), vertices, GL_STATIC_DRAW);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), (void *)0);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), (void *)(2 * sizeof(float)));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  return array;
}

static void makeGeometry(void) {
  float vertices[SEGMENTS * 2 * 5], middle[8 * 5];
  GLushort indices[SEGMENTS * 6];
  GLuint elements;
  int i;

  /* The ring: an inner and an outer vertex at each of SEGMENTS angles,
   * coloured around the colour wheel; a quad of two triangles between
   * each angle and the next. */
  for (i = 0; i < SEGMENTS; i++) {
    const double a = 2.0 * PI * i / SEGMENTS;
    float *inner = vertices + i * 10, *outer = inner + 5;
    inner[0] = (float)(0.55 * cos(a));
    inner[1] = (float)(0.55 * sin(a));
    outer[0] = (float)(0.95 * cos(a));
    outer[1] = (float)(0.95 * sin(a));
    inner[2] = outer[2] = (float)(0.5 + 0.5 * cos(a));
    inner[3] = outer[3] = (float)(0.5 + 0.5 * cos(a - 2.0 * PI / 3.0));
    inner[4] = outer[4] = (float)(0.5 + 0.5 * cos(a + 2.0 * PI / 3.0));
    outer[2] *= 0.6f;
  }
  for (i = 0; i < SEGMENTS; i++) {
    const GLushort in = (GLushort)(2 * i), out = (GLushort)(in + 1);
    const GLushort nextIn = (GLushort)(2 * ((i + 1) % SEGMENTS)), nextOut = (GLushort)(nextIn + 1);
    GLushort *quad = indices + i * 6;
    quad[0] = in;
    quad[1] = out;
    quad[2] = nextOut;
    quad[3] = in;
    quad[4] = nextOut;
    quad[5] = nextIn;
  }
  ring = makeVertexArray(vertices, SEGMENTS * 2);
  glGenBuffers(1, &elements);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elements);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);

  /* The hexagon: a fan from a white middle. */
  middle[0] = middle[1] = 0.0f;
  middle[2] = middle[3] = middle[4] = 1.0f;
  for (i = 0; i <= 6; i++) {
    const double a = 2.0 * PI * i / 6.0 + PI / 6.0;
    float *v = middle + (i + 1) * 5;
    v[0] = (float)(0.4 * cos(a));
    v[1] = (float)(0.4 * sin(a));
    v[2] = (i % 2) ? 0.2f : 0.9f;
    v[3] = 0.3f;
    v[4] = (i % 2) ? 0.9f : 0.2f;
  }
  hexagon = makeVertexArray(middle, 8);
  glBindVertexArray(0);
}

static void display(void) {
  const double a = angle * PI / 180.0;
  const GLfloat turn[4] = {(GLfloat)cos(a), (GLfloat)sin(a), (GLfloat)-sin(a), (GLfloat)cos(a)};
  const GLfloat still[4] = {1.0f, 0.0f, 0.0f, 1.0f};

  glClearColor(0.1f, 0.1f, 0.15f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glPolygonMode(GL_FRONT_AND_BACK, outlines ? GL_LINE : GL_FILL);
  glUseProgram(program);

  glUniformMatrix2fv(turnLocation, 1, GL_FALSE, turn);
  glUniform1f(scaleLocation, (float)size / 4.0f);
  glUniform3fv(tintLocation, 1, tints[tint]);
  glBindVertexArray(ring);
  glDrawElements(GL_TRIANGLES, SEGMENTS * 6, GL_UNSIGNED_SHORT, (void *)0);

  if (showHexagon) {
    glUniformMatrix2fv(turnLocation, 1, GL_FALSE, still);
    glUniform1f(scaleLocation, 1.0f);
    glUniform3fv(tintLocation, 1, tints[0]);
    glBindVertexArray(hexagon);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 8);
  }
  glBindVertexArray(0);
  glutSwapBuffers();
}

static void reshape(int width, int height) {
  const int side = width < height ? width : height;
  glViewport((width - side) / 2, (height - side) / 2, side, side);
}

static void keyboard(unsigned char key, int x, int y) {
  (void)x;
  (void)y;
  switch (key) {
    case '+':
      if (size < 5) size++;
      break;
    case '-':
      if (size > 1) size--;
      break;
    case 'c':
      tint = (tint + 1) % TINTS;
      break;
    case 'h':
      showHexagon = !showHexagon;
      break;
    case 'w':
      outlines = !outlines;
      break;
    case 27:
      exit(0);
  }
  glutPostRedisplay();
}

static void special(int key, int x, int y) {
  (void)x;
  (void)y;
  if (key == GLUT_KEY_LEFT) angle = (angle + 15) % 360;
  if (key == GLUT_KEY_RIGHT) angle = (angle + 345) % 360;
  glutPostRedisplay();
}

int main(int argc, char **argv) {
  GLenum error;
  glutInit(&argc, argv);
  glutInitContextVersion(3, 3);
  glutInitContextProfile(GLUT_CORE_PROFILE);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
  glutInitWindowSize(250, 250);
  glutInitWindowPosition(40, 40);
  glutCreateWindow("Core");

  /* GLEW's experimental mode, which programs on a core context set, asks
   * for every function GLEW knows, whatever the context lists. */
  glewExperimental = GL_TRUE;
  error = glewInit();
  if (error != GLEW_OK) {
    fprintf(stderr, "core: %s\n", (const char *)glewGetErrorString(error));
    return 1;
  }
  if (!GLEW_VERSION_3_3) {
    fprintf(stderr, "core: OpenGL 3.3 is not there (%s)\n", (const char *)glGetString(GL_VERSION));
    return 1;
  }
  /* What glewInit leaves in the error flag is its own. */
  while (glGetError() != GL_NO_ERROR) continue;
  printf("core: OpenGL %s, GLSL %s\n", (const char *)glGetString(GL_VERSION),
         (const char *)glGetString(GL_SHADING_LANGUAGE_VERSION));
  fflush(stdout);

  makeProgram();
  makeGeometry();
  glutDisplayFunc(display);
  glutReshapeFunc(reshape);
  glutKeyboardFunc(keyboard);
  glutSpecialFunc(special);
  glutMainLoop();
  return 0;
}
