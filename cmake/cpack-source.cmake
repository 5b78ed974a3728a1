# CPack's source package, run by its External generator: the dist target's
# tarball, made by cmake/dist.cmake, rather than whatever the source folder
# holds, build folders and all.
set(GIT "@GIT@")
set(SOURCE "@PROJECT_SOURCE_DIR@")
set(VERSION "@PROJECT_VERSION@")
set(OUT "${CPACK_TEMPORARY_DIRECTORY}")
include("@PROJECT_SOURCE_DIR@/cmake/dist.cmake")
set(CPACK_EXTERNAL_BUILT_PACKAGES "${OUT}/stackgen-${VERSION}.tar.gz")
