# Writes the service worker (SW_OUT) from its template (SW_IN): the list of
# the site's files (FILES, relative to SITE) and a version made of their
# contents, so that every change to the page is a new cache.
set(joined "")
set(listed "'./'")
foreach(file ${FILES})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND joined "${file} ${hash}\n")
  string(APPEND listed ", '${file}'")
endforeach()
string(SHA256 version "${joined}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
set(SITE_FILES ${listed})
configure_file(${SW_IN} ${SW_OUT} @ONLY)
