# The libraries of the browser build: static, built by web/build-libs.sh into the prefix passed as
# CMAKE_PREFIX_PATH. Their targets get the names the desktop build links (SDL2::SDL2 and so on).

# SDL2_image reads and writes PNG through stb and miniz here, but its installed configuration still
# asks for libpng; an empty target answers.
add_library(PNG::PNG INTERFACE IMPORTED)

find_package(SDL2 REQUIRED CONFIG)
find_package(Freetype REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
find_package(fmt REQUIRED CONFIG)
find_package(nlohmann_json REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)

function(tank_web_alias name static)
    if(NOT TARGET ${name})
        add_library(${name} INTERFACE IMPORTED)
        target_link_libraries(${name} INTERFACE ${static})
    endif()
endfunction()
tank_web_alias(SDL2::SDL2 SDL2::SDL2-static)
tank_web_alias(SDL2_ttf::SDL2_ttf SDL2_ttf::SDL2_ttf-static)
tank_web_alias(SDL2_mixer::SDL2_mixer SDL2_mixer::SDL2_mixer-static)
tank_web_alias(SDL2_image::SDL2_image SDL2_image::SDL2_image-static)

# The game catches its own exceptions (the preference store's SQL failures); the browser build
# has them off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The native build holds the code to -Werror; here the browser's compiler (clang) reports its own
# findings as warnings, so a new one cannot stop the browser build of an otherwise clean tree.
add_compile_options(-Wno-error)
# Looking a component up by its dynamic type evaluates typeid(*component) on purpose.
add_compile_options(-Wno-potentially-evaluated-expression)
set(TANK_SYSTEM_FONT_LIBS "")
