# cmake -P: one short run of a benchmark program, so a benchmark that no longer does what it
# measures (it reports an error and goes on) fails the tests instead of printing figures.
# In: PROGRAM.
execute_process(COMMAND "${PROGRAM}" --benchmark_min_time=0.001
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited with ${code}:\n${out}\n${err}")
endif()
if(out MATCHES "ERROR OCCURRED")
  message(FATAL_ERROR "${PROGRAM} reported an error:\n${out}")
endif()
