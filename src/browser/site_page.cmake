# Writes the page (OUT) from its source (PAGE) with its texts (TEXTS) in
# it, so that the page reads right from its first paint, before any other
# file has come; before them, their translations (TRANSLATIONS, as
# korvan2-texts writes them), which the texts take in the page's language.
# Writes as well the manifest of the translations' language into SITE:
# MANIFEST with its names, description and labels translated, and its
# screenshots those of the language (screenshot-wide-en.png for
# screenshot-wide.png).
file(READ ${PAGE} page)
file(READ ${TEXTS} texts)
file(READ ${TRANSLATIONS} translations)
string(JSON language GET "${translations}" lang)
string(JSON table GET "${translations}" texts)
string(REPLACE "<script src=\"texts.js\"></script>"
  "<script>\nself.korvanTranslations = {\"${language}\": {\"texts\": ${table}}};\n</script>\n<script>\n${texts}</script>"
  page "${page}")
file(WRITE ${OUT} "${page}")

file(READ ${MANIFEST} manifest)
string(JSON manifest SET "${manifest}" lang "\"${language}\"")
string(JSON entries GET "${translations}" manifest)
string(JSON count LENGTH "${entries}")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON key MEMBER "${entries}" ${i})
    string(JSON value GET "${entries}" "${key}")
    # The value as JSON text again: its quotes and backslashes escaped.
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "." ";" path "${key}")
    string(JSON manifest SET "${manifest}" ${path} "\"${value}\"")
  endforeach()
endif()
string(JSON count LENGTH "${manifest}" screenshots)
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON src GET "${manifest}" screenshots ${i} src)
    string(REGEX REPLACE "\\.png$" "-${language}.png" src "${src}")
    string(JSON manifest SET "${manifest}" screenshots ${i} src "\"${src}\"")
  endforeach()
endif()
file(WRITE ${SITE}/manifest-${language}.webmanifest "${manifest}\n")
