# A Debian package made by CPack from the install rules: `cpack -G DEB` in a build folder writes
# tavrin_VERSION_ARCH.deb (the executable, its desktop entry, AppStream metainfo and icon, under
# /usr). The libraries it needs are worked out by dpkg-shlibdeps from the executable itself.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrin)
set(CPACK_PACKAGE_VENDOR "The Tavrin developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "First-person 3D arcade space shooter")
set(CPACK_PACKAGE_DESCRIPTION
    "Fly a ship among a star and four planets, pick up bonus boxes and destroy the alien saucers.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tavrin developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Text needs a sans-serif font that fontconfig finds; without a GPU driver, Mesa's software one draws.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core | fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
