# Fails unless the toolkit guide shows the consumer example's main.cpp
# verbatim, so the code a reader copies is the code the package test builds
# and runs.
file(READ ${GUIDE} guide)
file(READ ${EXAMPLE} example)
string(STRIP "${example}" example)
string(FIND "${guide}" "${example}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${GUIDE} does not show ${EXAMPLE} as it stands: copy the file into it")
endif()
