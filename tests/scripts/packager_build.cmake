# Configures and builds stackgen, Release, into WORK/COPY as a packager
# would, with install folders of its own and another maintainer, under the
# umask UMASK, then installs it into WORK/COPY-root with DESTDIR and packs
# it into WORK/COPY-packages, with SOURCE_DATE_EPOCH set. Flags from the
# environment are left out: with -g, the build folder reaches the binary.
#   cmake -DSOURCE= -DCOPY= -DWORK= -DUMASK= -DCPACK= -DCOMPILER= -DGENERATOR= -DBINDIR=
#         -DMANDIR= -DDATAROOTDIR= -DLIBDIR= -DMAINTAINER= -P packager_build.cmake
cmake_policy(VERSION 3.25)
set(build ${WORK}/${COPY})
file(REMOVE_RECURSE ${build} ${WORK}/${COPY}-root ${WORK}/${COPY}-packages)
# A generator of several configurations is told the one to build and pack.
set(type -DCMAKE_BUILD_TYPE=Release)
set(config "")
set(cpack_config "")
if(GENERATOR MATCHES "Multi-Config")
  set(type "")
  set(config --config Release)
  set(cpack_config -C Release)
endif()
# Runs the command given under the umask.
set(umask sh -c "umask ${UMASK} && exec \"$@\"" sh)
execute_process(
  COMMAND ${umask} ${CMAKE_COMMAND} -E env --unset=CXXFLAGS --unset=LDFLAGS
          ${CMAKE_COMMAND} -S ${SOURCE} -B ${build} -G ${GENERATOR}
          -DCMAKE_CXX_COMPILER=${COMPILER} ${type} -DSTACKGEN_TESTS=OFF
          -DCMAKE_INSTALL_BINDIR=${BINDIR} -DCMAKE_INSTALL_MANDIR=${MANDIR}
          -DCMAKE_INSTALL_DATAROOTDIR=${DATAROOTDIR} -DCMAKE_INSTALL_LIBDIR=${LIBDIR}
          -DSTACKGEN_MAINTAINER=${MAINTAINER}
  COMMAND_ERROR_IS_FATAL ANY)
# No --parallel: make's jobserver or CMAKE_BUILD_PARALLEL_LEVEL decides.
execute_process(COMMAND ${umask} ${CMAKE_COMMAND} --build ${build} ${config}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${umask} ${CMAKE_COMMAND} -E env DESTDIR=${WORK}/${COPY}-root
                        ${CMAKE_COMMAND} --install ${build} ${config} --prefix /usr
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND ${umask} ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=1766275200
          ${CPACK} --config ${build}/CPackConfig.cmake ${cpack_config} -B ${WORK}/${COPY}-packages
  COMMAND_ERROR_IS_FATAL ANY)
