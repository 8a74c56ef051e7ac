# Third-party libraries, found once here and exposed as imported targets.
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED)
find_package(Freetype REQUIRED)
pkg_check_modules(OPENMPT REQUIRED IMPORTED_TARGET libopenmpt)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
pkg_check_modules(OGG REQUIRED IMPORTED_TARGET ogg)
find_package(Threads REQUIRED)

# libopenmpt links libvorbis, which exports the same symbol names as the
# integer decoder with other structures: the integer decoder is linked
# statically with its symbols hidden (see platform/sound).
find_library(VORBISIDEC_STATIC NAMES libvorbisidec.a REQUIRED)
add_library(tw_vorbisidec INTERFACE)
target_link_libraries(tw_vorbisidec INTERFACE ${VORBISIDEC_STATIC} PkgConfig::OGG)
target_link_options(tw_vorbisidec INTERFACE -Wl,--exclude-libs,libvorbisidec.a)

if(TW_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TW_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
