// The program's two options of its own, --help and --version.  They are
// answered before GLUT sees the command line, so that they work without an X
// display and open no window; every other argument is GLUT's.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "help_text.h"  // helpText and versionText, made from docs/ by the build
#include "scene.h"

void answerHelpOrVersion(int argc, char **argv) {
  for (int i = 1; i < argc; i++) {
    const char *answer = NULL;
    if (strcmp(argv[i], "--help") == 0) answer = helpText;
    if (strcmp(argv[i], "--version") == 0) answer = versionText;
    if (!answer) continue;
    // A full disk must not pass for an answer given.
    if (fputs(answer, stdout) == EOF || fflush(stdout) == EOF) {
      perror("spheres: standard output");
      exit(1);
    }
    exit(0);
  }
}
