// The graphics driver, the font library and the desktop's bus keep a few blocks for good. They are not ours to free,
// and should not fail a test.

/// Once a library is unloaded, all that it held looks leaked, and by nobody that a suppression could name.
extern "C" int dlclose(void*)
{
    return 0;
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:_dri.so\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:libdbus-1.so\nleak:libfontconfig\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
