# Writes the icon that a phone's launcher may cut to its own shape (OUT)
# from the game's icon (ICON): the whole square in the screen's blue, the
# icon in its middle, small enough that a circle of 80 % keeps all of it.
file(READ ${ICON} icon)
string(REGEX REPLACE "<\\?xml[^>]*>" "" icon "${icon}")
string(REGEX REPLACE "<svg [^>]*>" "<svg x=\"10.88\" y=\"10.88\" width=\"42.24\" height=\"42.24\" viewBox=\"0 0 64 64\">" icon "${icon}")
file(WRITE ${OUT} "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 64 64\">\n"
  "<rect width=\"64\" height=\"64\" fill=\"#0000AA\"/>\n${icon}</svg>\n")
