# Fails unless the README shows the consumer example's main.cpp verbatim, so
# the code a reader copies is the code the package test builds and runs.
file(READ ${README} readme)
file(READ ${EXAMPLE} example)
string(STRIP "${example}" example)
string(FIND "${readme}" "${example}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${README} does not show ${EXAMPLE} as it stands: copy the file into it")
endif()
