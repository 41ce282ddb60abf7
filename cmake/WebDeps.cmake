# The browser build's libraries, as the same targets the native build finds on the system:
# the ones that are not header-only from TUMBLEKIN_WEB_DEPS (built by scripts/web.sh from
# Debian's source packages), the header-only ones from Debian's headers. /usr/include
# itself is never searched (its C library is not the browser's): each header folder is
# linked alone into one folder of the build.
if(NOT TUMBLEKIN_WEB_DEPS OR NOT EXISTS "${TUMBLEKIN_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "TUMBLEKIN_WEB_DEPS must name a folder of libraries built by scripts/web.sh")
endif()
set(deps "${TUMBLEKIN_WEB_DEPS}")
set(headers "${PROJECT_BINARY_DIR}/debian-headers")
file(MAKE_DIRECTORY "${headers}")
foreach(folder fmt spdlog nlohmann glm CLI fast_float stb)
  if(NOT EXISTS "/usr/include/${folder}")
    message(FATAL_ERROR "/usr/include/${folder} is missing (scripts/web.sh installs its Debian package)")
  endif()
  file(CREATE_LINK "/usr/include/${folder}" "${headers}/${folder}" SYMBOLIC)
endforeach()

if(TUMBLEKIN_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread)
endif()
add_compile_options(-fexceptions)
# Its clang (14) takes coroutines from <experimental/coroutine> and says that this will end.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

function(tk_web_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${ARG_LIBS})
    list(APPEND libs "${deps}/lib/${lib}")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}"
                        INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
                        INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

tk_web_library(fmt::fmt INCLUDES "${headers}" DEFINES FMT_HEADER_ONLY)
tk_web_library(spdlog::spdlog INCLUDES "${headers}" DEFINES SPDLOG_FMT_EXTERNAL)
tk_web_library(nlohmann_json::nlohmann_json INCLUDES "${headers}")
tk_web_library(CLI11::CLI11 INCLUDES "${headers}")
tk_web_library(Threads::Threads)
tk_web_library(SQLite::SQLite3 LIBS libsqlite3.a INCLUDES "${deps}/include")
tk_web_library(PkgConfig::BULLET LIBS libBulletDynamics.a libBulletCollision.a libLinearMath.a
               INCLUDES "${deps}/include/bullet")
tk_web_library(SDL2::SDL2 LIBS libSDL2.a INCLUDES "${deps}/include/SDL2")
tk_web_library(SDL2_mixer::SDL2_mixer LIBS libSDL2_mixer.a INCLUDES "${deps}/include/SDL2")
# Dear ImGui's headers lie in one folder; the renderer includes its backends as
# <backends/imgui_impl_*.h>, as Debian's package lays them out.
file(MAKE_DIRECTORY "${headers}/imgui")
file(CREATE_LINK "${deps}/include/imgui" "${headers}/imgui/backends" SYMBOLIC)
tk_web_library(PkgConfig::IMGUI LIBS libimgui.a INCLUDES "${deps}/include/imgui;${headers}/imgui")
# Debian's libstb holds the code of its headers; here the one header the game uses
# (stb_image_write) is compiled with its implementation switched on.
file(WRITE "${PROJECT_BINARY_DIR}/stb_image_write.cpp"
     "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
add_library(tk_web_stb STATIC "${PROJECT_BINARY_DIR}/stb_image_write.cpp")
target_include_directories(tk_web_stb SYSTEM PUBLIC "${headers}/stb")
add_library(PkgConfig::STB ALIAS tk_web_stb)
set(GLM_INCLUDE_DIR "${headers}")
set(FAST_FLOAT_INCLUDE_DIR "${headers}")
