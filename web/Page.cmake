# The browser page: tankgame.js and tankgame.wasm, the fonts cut to the game's characters in
# tankgame.data, and the page around them, all in the build folder ready to serve.
set(TANK_WEB_FONT_PACKAGES "" CACHE PATH "The unpacked font packages (web/build-libs.sh puts them in its cache)")
if(NOT TANK_WEB_FONT_PACKAGES)
    message(FATAL_ERROR "set TANK_WEB_FONT_PACKAGES to the fonts folder of the web library cache")
endif()
# Debian's python, which has fonttools.
find_program(TANK_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

set(web_dir ${CMAKE_CURRENT_SOURCE_DIR}/web)
set(fonts_dir ${CMAKE_CURRENT_BINARY_DIR}/fonts)
file(GLOB_RECURSE game_text_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/content/*
     ${CMAKE_CURRENT_SOURCE_DIR}/game/*)
list(APPEND game_text_files ${CMAKE_CURRENT_SOURCE_DIR}/engine/ui/FontLocator.h)
add_custom_command(
    OUTPUT ${fonts_dir}/noto-sans-cjk-jp.otf ${fonts_dir}/noto-sans-cjk-tc.otf
    COMMAND ${TANK_FONT_PYTHON} ${web_dir}/cut-fonts.py ${CMAKE_CURRENT_SOURCE_DIR}
            ${TANK_WEB_FONT_PACKAGES} ${fonts_dir}
    DEPENDS ${web_dir}/cut-fonts.py ${game_text_files}
    COMMENT "Cutting the fonts to the game's characters")
add_custom_target(web_fonts DEPENDS ${fonts_dir}/noto-sans-cjk-jp.otf ${fonts_dir}/noto-sans-cjk-tc.otf)
add_dependencies(tankgame web_fonts)

foreach(page_file index.html page.css page.js)
    configure_file(${web_dir}/${page_file} ${CMAKE_CURRENT_BINARY_DIR}/${page_file} COPYONLY)
endforeach()

target_link_options(tankgame PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sEXIT_RUNTIME=0
    -lidbfs.js
    "SHELL:--pre-js ${web_dir}/js/storage.js"
    "SHELL:--pre-js ${web_dir}/js/sdl-audio.js"
    "SHELL:--preload-file ${fonts_dir}@/fonts")
set_target_properties(tankgame PROPERTIES LINK_DEPENDS
    "${web_dir}/js/storage.js;${web_dir}/js/sdl-audio.js;${fonts_dir}/noto-sans-cjk-jp.otf;${fonts_dir}/noto-sans-cjk-tc.otf")
