# A Debian package of the program: `cpack -G DEB` in a release build gives
# dorvanta_<version>_<arch>.deb, installable with `apt install ./dorvanta_*.deb`.
set(CPACK_PACKAGE_NAME dorvanta)
set(CPACK_PACKAGE_VENDOR "Dorvanta")
set(CPACK_PACKAGE_CONTACT "Dorvanta maintainers <maintainers@dorvanta.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Xiangqi (Chinese chess) game records: replay, annotate, libraries, search")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Dorvanta opens, replays, annotates and edits xiangqi game records with variations and\n"
    "comments, keeps them in library files, searches every library for a position, converts\n"
    "records between its own formats and those of other programs (PGN, XQF and others), and\n"
    "lets UCCI engines play or analyse.")
# Debian orders "3.0~b4" before "3.0", as a beta should be.
string(REPLACE "b" "~b" DV_PACKAGE_VERSION "${DV_VERSION_TEXT}")
set(CPACK_PACKAGE_VERSION "${DV_PACKAGE_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://dorvanta.invalid/")
# The shared libraries the programs link come from dpkg-shlibdeps; what they
# load at run time is named here: the fonts that draw 炮二平五, and the engine
# the program plays with when the user has no other.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fairy-stockfish")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "shared-mime-info, desktop-file-utils")

set(CPACK_GENERATOR DEB)
include(CPack)
