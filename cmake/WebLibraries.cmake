# The browser build's libraries: the static WebAssembly builds that
# scripts/web-libs.sh makes in CANDYTRAIL_WEB_PREFIX, under the same target
# names the desktop build finds through pkg-config and CMake packages, plus
# the header-only libraries from Debian's packages.
set(CANDYTRAIL_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-libs/prefix" CACHE PATH
  "where scripts/web-libs.sh installed the WebAssembly libraries")
set(web_lib "${CANDYTRAIL_WEB_PREFIX}/lib")
if(NOT EXISTS "${web_lib}/libSDL2.a")
  message(FATAL_ERROR "${CANDYTRAIL_WEB_PREFIX} has no WebAssembly libraries; run scripts/web-libs.sh")
endif()

# Plain -I include folders: Emscripten's own SDL 1 headers are on its system path.
function(candytrail_web_library name)
  cmake_parse_arguments(PARSE_ARGV 1 lib "" "" "INCLUDE;LINK")
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES SYSTEM OFF
    INTERFACE_INCLUDE_DIRECTORIES "${lib_INCLUDE}" INTERFACE_LINK_LIBRARIES "${lib_LINK}")
endfunction()

candytrail_web_library(PkgConfig::SDL2
  INCLUDE "${CANDYTRAIL_WEB_PREFIX}/include/SDL2"
  LINK "${web_lib}/libSDL2_ttf.a" "${web_lib}/libfreetype.a" "${web_lib}/libSDL2_image.a"
       "${web_lib}/libSDL2_mixer.a" "${web_lib}/libSDL2.a")
candytrail_web_library(PkgConfig::TINYXML2
  INCLUDE "${CANDYTRAIL_WEB_PREFIX}/include" LINK "${web_lib}/libtinyxml2.a")
candytrail_web_library(OpenSSL::Crypto
  INCLUDE "${CANDYTRAIL_WEB_PREFIX}/include" LINK "${web_lib}/libcrypto.a")

# Header-only libraries: only their own folders from /usr/include, never the
# whole of it (the host's C library headers would shadow Emscripten's).
set(header_dir "${CMAKE_BINARY_DIR}/web-headers")
foreach(folder IN ITEMS nlohmann CLI)
  if(NOT EXISTS "/usr/include/${folder}")
    message(FATAL_ERROR "/usr/include/${folder} is missing; scripts/install-deps.sh installs it")
  endif()
  file(MAKE_DIRECTORY "${header_dir}")
  file(CREATE_LINK "/usr/include/${folder}" "${header_dir}/${folder}" SYMBOLIC)
endforeach()
candytrail_web_library(nlohmann_json::nlohmann_json INCLUDE "${header_dir}")
candytrail_web_library(CLI11::CLI11 INCLUDE "${header_dir}")

# The game throws and catches exceptions (bad data, a view that cannot open).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The page is a download: code built for size, optimised across the whole
# program at link time.
add_compile_options(-Oz -flto)
add_link_options(-Oz -flto)
