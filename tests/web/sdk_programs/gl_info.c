/*
 * gl_info.c -- the OpenGL a GLUT program gets: one window for each kind of
 * context a program can ask for (none asked, 2.1, 3.0, 3.2 and 3.3 in the
 * compatibility profile, 3.2 and 3.3 in the core profile), and for each
 * what GLEW and glGetString say of it, on stdout:
 *
 *   context VERSION PROFILE           what was asked ("-" for nothing)
 *   version ...                       GL_VERSION
 *   glsl ...                          GL_SHADING_LANGUAGE_VERSION
 *   profile core|compatibility|none   GL_CONTEXT_PROFILE_MASK (none below 3.2)
 *   renderer ..., vendor ...
 *   missing X.Y                       a version up to the context's whose
 *                                     functions GLEW did not all find
 *   extensions N                      how many the context lists
 *   extension NAME                    each, in the context's order
 *   unloaded NAME                     one GLEW knows whose functions it did
 *                                     not all find
 *   procaddress N of M                entry points of OpenGL 1.2 to 3.3 and
 *                                     EXT_framebuffer_object that
 *                                     glutGetProcAddress gives as GLEW
 *                                     found them
 *
 * then exits with status 0.  The tests compare what the page prints with
 * what Linux prints under softpipe.
 *
 * Build: cc gl_info.c $(pkg-config --cflags --libs glew glut glu gl)
 */
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const struct {
  int major, minor, profile;
} asked[] = {{0, 0, 0},
             {2, 1, 0},
             {3, 0, 0},
             {3, 2, GLUT_COMPATIBILITY_PROFILE},
             {3, 3, GLUT_COMPATIBILITY_PROFILE},
             {3, 2, GLUT_CORE_PROFILE},
             {3, 3, GLUT_CORE_PROFILE}};

static const char *text(GLenum name) {
  const GLubyte *value = glGetString(name);
  return value ? (const char *)value : "(none)";
}

static void versions(void) {
  static const struct {
    const char *name;
    const GLboolean *loaded;
  } table[] = {
      {"1.2", &__GLEW_VERSION_1_2}, {"1.3", &__GLEW_VERSION_1_3}, {"1.4", &__GLEW_VERSION_1_4},
      {"1.5", &__GLEW_VERSION_1_5}, {"2.0", &__GLEW_VERSION_2_0}, {"2.1", &__GLEW_VERSION_2_1},
      {"3.0", &__GLEW_VERSION_3_0}, {"3.1", &__GLEW_VERSION_3_1}, {"3.2", &__GLEW_VERSION_3_2},
      {"3.3", &__GLEW_VERSION_3_3}, {"4.0", &__GLEW_VERSION_4_0}, {"4.1", &__GLEW_VERSION_4_1},
      {"4.2", &__GLEW_VERSION_4_2}, {"4.3", &__GLEW_VERSION_4_3}, {"4.4", &__GLEW_VERSION_4_4},
      {"4.5", &__GLEW_VERSION_4_5}, {"4.6", &__GLEW_VERSION_4_6}};
  const char *version = text(GL_VERSION);
  size_t i;
  for (i = 0; i < sizeof table / sizeof table[0]; i++) {
    /* Versions up to the context's own, as its string gives it. */
    const int reported = strncmp(version, table[i].name, 3) >= 0;
    if (reported && !*table[i].loaded) printf("missing %s\n", table[i].name);
  }
}

static void extensions(void) {
  GLint count = 0, i;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  if (glGetError() != GL_NO_ERROR || !glGetStringi) {
    /* Before 3.0: one string. */
    char *all = malloc(strlen(text(GL_EXTENSIONS)) + 1), *name;
    strcpy(all, text(GL_EXTENSIONS));
    for (name = strtok(all, " "); name; name = strtok(NULL, " ")) count++;
    printf("extensions %d\n", count);
    strcpy(all, text(GL_EXTENSIONS));
    for (name = strtok(all, " "); name; name = strtok(NULL, " ")) {
      printf("extension %s\n", name);
      if (glewGetExtension(name) && !glewIsSupported(name)) printf("unloaded %s\n", name);
    }
    free(all);
    return;
  }
  printf("extensions %d\n", count);
  for (i = 0; i < count; i++) {
    const char *name = (const char *)glGetStringi(GL_EXTENSIONS, (GLuint)i);
    printf("extension %s\n", name);
    if (glewGetExtension(name) && !glewIsSupported(name)) printf("unloaded %s\n", name);
  }
}

/* Entry points of each version from 1.2 to 3.3 and of an extension, from
 * GLUT and as GLEW found them. */
static void procAddresses(void) {
#define ENTRY(name) \
  { #name, (void (*)(void))name }
  const struct {
    const char *name;
    void (*loaded)(void);
  } table[] = {
      ENTRY(glDrawRangeElements),   ENTRY(glActiveTexture),       ENTRY(glBlendFuncSeparate),
      ENTRY(glGenBuffers),          ENTRY(glCreateShader),        ENTRY(glUniformMatrix2x3fv),
      ENTRY(glGenVertexArrays),     ENTRY(glDrawArraysInstanced), ENTRY(glFenceSync),
      ENTRY(glVertexAttribDivisor), ENTRY(glBindFramebufferEXT)};
#undef ENTRY
  int same = 0;
  size_t i;
  for (i = 0; i < sizeof table / sizeof table[0]; i++) {
    GLUTproc address = glutGetProcAddress(table[i].name);
    if (table[i].loaded && address == table[i].loaded)
      same++;
    else if (table[i].loaded || address)
      printf("procaddress %s: GLUT's %s, GLEW's %s\n", table[i].name, address ? "found" : "none",
             table[i].loaded ? "found" : "none");
  }
  printf("procaddress %d of %d\n", same, (int)(sizeof table / sizeof table[0]));
}

int main(int argc, char **argv) {
  size_t i;
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(64, 64);
  for (i = 0; i < sizeof asked / sizeof asked[0]; i++) {
    GLint mask = 0;
    char title[32];
    if (asked[i].major) glutInitContextVersion(asked[i].major, asked[i].minor);
    glutInitContextProfile(asked[i].profile);
    snprintf(title, sizeof title, "Context %d", (int)i);
    glutCreateWindow(title);
    if (asked[i].major)
      printf("context %d.%d %s\n", asked[i].major, asked[i].minor,
             asked[i].profile == GLUT_CORE_PROFILE ? "core" : "compatibility");
    else
      printf("context - -\n");
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
      printf("glewInit failed\n");
      return 1;
    }
    while (glGetError() != GL_NO_ERROR) continue;
    printf("version %s\nglsl %s\n", text(GL_VERSION), text(GL_SHADING_LANGUAGE_VERSION));
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
    glGetError();
    printf("profile %s\n", (mask & GL_CONTEXT_CORE_PROFILE_BIT)            ? "core"
                           : (mask & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT) ? "compatibility"
                                                                           : "none");
    printf("renderer %s, vendor %s\n", text(GL_RENDERER), text(GL_VENDOR));
    versions();
    extensions();
    procAddresses();
    glutDestroyWindow(glutGetWindow());
  }
  fflush(stdout);
  return 0;
}
