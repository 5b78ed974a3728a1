# The packages of two builds from folders of their own, made with the same
# SOURCE_DATE_EPOCH, are the same bytes.
#   cmake -DWORK= -P reproducible.cmake
file(GLOB packages RELATIVE ${WORK}/a-packages ${WORK}/a-packages/*.tar.gz ${WORK}/a-packages/*.deb)
if(NOT packages)
  message(FATAL_ERROR "no packages in ${WORK}/a-packages")
endif()
foreach(package IN LISTS packages)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                          ${WORK}/a-packages/${package} ${WORK}/b-packages/${package}
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${package} differs between two builds")
  endif()
  message(STATUS "${package}: the same bytes from both builds")
endforeach()
