# Sanitizer build of the program and tests (filled in by the reliability work).
