# CPack's source package, run by its External generator: the dist target's
# tarball, made by cmake/dist.cmake into the packages' folder, rather than
# whatever the source folder holds, build folders and all.
# (cmake/cpack-components.cmake keeps the generator's own description of
# the package out of that folder.)
set(GIT "@GIT@")
set(SOURCE "@PROJECT_SOURCE_DIR@")
set(VERSION "@PROJECT_VERSION@")
set(OUT "${CPACK_PACKAGE_DIRECTORY}")
include("@PROJECT_SOURCE_DIR@/cmake/dist.cmake")
