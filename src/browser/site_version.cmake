# Writes the service worker (SW_OUT) from its template (SW_IN): the list of
# the site's files (FILES, relative to SITE) with the SHA-256 of each, and a
# version made of them, so that every change to the page is a new cache.
# The page itself, "./", is index.html.
set(joined "")
set(listed "")
foreach(file ${FILES})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND joined "${file} ${hash}\n")
  if(file STREQUAL "index.html")
    string(APPEND listed "['./', '${hash}'], ")
  endif()
  string(APPEND listed "['${file}', '${hash}'], ")
endforeach()
string(SHA256 version "${joined}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
string(REGEX REPLACE ", $" "" SITE_FILES "${listed}")
configure_file(${SW_IN} ${SW_OUT} @ONLY)
