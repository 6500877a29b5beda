/* tgsi_text looks image formats up by name through util_format_description,
 * whose table Mesa's build generates; the shaders these tools read declare
 * no images, so one entry that matches no name stands in for the table. */
#include "util/format/u_format.h"

const struct util_format_description *util_format_description(enum pipe_format format) {
  static const struct util_format_description none = {.name = "(no format table here)"};
  (void)format;
  return &none;
}
