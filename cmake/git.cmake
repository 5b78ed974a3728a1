# Sets out to the commit checked out in source, where source is the top of
# a git work tree (a tarball unpacked inside another project's clone is no
# clone of its own), or to nothing where it is not, or git is missing.
function(stackgen_commit git source out)
  set(commit "")
  if(git)
    execute_process(COMMAND ${git} -C ${source} rev-parse --show-toplevel
                    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    file(REAL_PATH "${source}" source)
    if(top)
      file(REAL_PATH "${top}" top)
    endif()
    if(top STREQUAL source)
      execute_process(COMMAND ${git} -C ${source} rev-parse --verify --quiet HEAD^{commit}
                      OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
  endif()
  set(${out} "${commit}" PARENT_SCOPE)
endfunction()
