# The toolkit on Windows (MinGW-w64).  The release links freeglut as a static
# library: freeglut's headers must be told so (FREEGLUT_STATIC, or they
# declare its functions as imported from a DLL), and a static freeglut needs
# the Windows libraries it calls, after it on the link line: OpenGL, GDI and
# the multimedia timer.  Both go with the toolkit's static target, so that the
# program, and every demo that links SpheresViewer::viewer from the installed
# CMake package, gets them.
#
# A toolkit DLL (BUILD_SHARED_LIBS=ON) links freeglut's DLL instead: with a
# static freeglut inside it, the DLL would keep a GLUT state of its own, apart
# from the program's.  The program then links the same freeglut DLL.
if(NOT BUILD_SHARED_LIBS)
  target_compile_definitions(${viewer_static_target} PUBLIC FREEGLUT_STATIC)
  target_link_libraries(${viewer_static_target} PUBLIC opengl32 gdi32 winmm)
endif()
