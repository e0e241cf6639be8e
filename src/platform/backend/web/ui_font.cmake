# The page's UI font: the desktop's font file cut down to the characters the engine's font
# carries (Font's CarriedCodepoints in platform/render/font.cpp), without hinting, which the
# engine's rasteriser does not read, nor the tables it never opens (glyph substitution, glyph
# classes, names, the hinting ranges; kerning stays, in GPOS). Fonttools' pyftsubset (Debian's
# fonttools) does the cut.
set(BEETLE_UI_FONT_SOURCE ${CMAKE_SOURCE_DIR}/assets/fonts/DejaVuSans-Bold.ttf)
set(BEETLE_UI_FONT_CHARACTERS
    "U+0020-007E,U+00A0-017F,U+2013,U+2014,U+2018,U+2019,U+201C,U+201D,U+2022,U+2026,U+20AC")
find_program(BEETLE_PYFTSUBSET pyftsubset)

# Makes OUT (a .ttf path) at build time; false in FOUND when the tool is missing.
function(beetle_ui_font_subset out found)
  if(NOT BEETLE_PYFTSUBSET)
    set(${found} FALSE PARENT_SCOPE)
    return()
  endif()
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${BEETLE_PYFTSUBSET} ${BEETLE_UI_FONT_SOURCE} --unicodes=${BEETLE_UI_FONT_CHARACTERS}
            --no-hinting --drop-tables+=GSUB,GDEF,name,gasp --output-file=${out}
    DEPENDS ${BEETLE_UI_FONT_SOURCE}
    COMMENT "Cutting the UI font down to the characters the game carries"
    VERBATIM)
  set(${found} TRUE PARENT_SCOPE)
endfunction()
