# make package: a Debian package of everything "make install" installs, under
# /usr as Debian packages are. Its runtime dependencies are the shared
# libraries the programs link, found by dpkg-shlibdeps (Qt's X11 platform and
# picture plugins come with libqt6gui6), and what registers the MIME types and
# the desktop entry; Wayland's platform plugin is recommended.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME furloom)
set(CPACK_PACKAGE_VENDOR "Vandrel")
set(CPACK_PACKAGE_CONTACT "Furloom <furloom-author@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for the breed files of Dogz and Catz (Petz 2 to 5)")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Furloom opens breed files (.dog, .cat), reports every problem in their\n"
  "descriptions, shows the pet animated and rotatable, edits it and saves it.\n"
  "furloom-cli does the same jobs without a window, over whole collections of\n"
  "breeds, and draws the pets that file managers show as thumbnails.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "shared-mime-info, desktop-file-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_STRIP_FILES ON)
include(CPack)
