# The toolkit on Windows (MinGW-w64), where freeglut is linked as a static
# library: freeglut's headers must be told so (FREEGLUT_STATIC, or they
# declare its functions as imported from a DLL), and a static freeglut needs
# the Windows libraries it calls, after it on the link line: OpenGL, GDI and
# the multimedia timer.  Both go with the toolkit's target, so that the
# program, and every demo that links SpheresViewer::viewer from the installed
# CMake package, gets them.
target_compile_definitions(spheres-viewer PUBLIC FREEGLUT_STATIC)
target_link_libraries(spheres-viewer PUBLIC opengl32 gdi32 winmm)
