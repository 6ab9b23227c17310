# Writes the page (OUT) from its source (PAGE) with its texts (TEXTS) in
# it, so that the page reads right from its first paint, before any other
# file has come.
file(READ ${PAGE} page)
file(READ ${TEXTS} texts)
string(REPLACE "<script src=\"texts.js\"></script>" "<script>\n${texts}</script>" page "${page}")
file(WRITE ${OUT} "${page}")
