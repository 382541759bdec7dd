# Runs `game --headless --frames 120` with a fresh data folder and checks the first lines
# of its platform-log.jsonl: the start-up's calls to the stand-ins, in order.
file(REMOVE_RECURSE "${DATA}")
execute_process(
  COMMAND "${GAME}" --headless --frames 120 --seed 1 --start-time 2024-03-01T10:00:00
          --data "${DATA}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 100)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game exited with ${rc}\n${out}\n${err}")
endif()
set(log "${DATA}/platform-log.jsonl")
if(NOT EXISTS "${log}")
  message(FATAL_ERROR "no stand-in log at ${log}\n${err}")
endif()
file(STRINGS "${log}" lines)

# sdk.call and, where it matters, the start of the first argument (CMake reads JSON
# true and false as ON and OFF).
set(expected
  "crashReporter.SetDebugMode|OFF"
  "crashReporter.SetCaptureUnhandledExceptions|ON"
  "publisher.flushCurrentUserInfo|{\"_cpu_abi\":"
  "publisher.onNewEvent|app_open"
  "attribution.SetHost|"
  "attribution.Init|"
  "publisher.getDeviceId|"
  "attribution.SetCustomerUserId|"
  "attribution.Start|"
  "publisher.flushCurrentUserInfo|{\"_memory_size\":"
  "native.IsTablet|"
  "publisher.flushCurrentUserInfo|{\"is_system_rooted\":"
  "analytics.SetAnalyticsCollectionEnabled|ON"
  "native.CanInitAds|"
  "publisher.getOnlineParamByKey|max_ad_test"
  "publisher.onNewEvent|game_foul"
  "primaryAds.RegisterImpressionListener|"
  "primaryAds.LoadReward|"
  "primaryAds.LoadInterstitial|"
  "primaryAds.LoadBanner|"
  "attribution.Log|")
list(LENGTH expected count)
list(LENGTH lines have)
if(have LESS count)
  message(FATAL_ERROR "the log has ${have} lines, expected at least ${count}:\n${lines}")
endif()
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  list(GET expected ${i} want)
  list(GET lines ${i} line)
  string(REPLACE "|" ";" want_parts "${want}")
  list(GET want_parts 0 want_call)
  list(LENGTH want_parts parts)
  set(want_arg "")
  if(parts GREATER 1)
    list(GET want_parts 1 want_arg)
  endif()
  string(JSON sdk GET "${line}" sdk)
  string(JSON call GET "${line}" call)
  if(NOT "${sdk}.${call}" STREQUAL "${want_call}")
    message(FATAL_ERROR "line ${i}: expected ${want_call}, got ${sdk}.${call}\n${line}")
  endif()
  if(NOT want_arg STREQUAL "")
    string(JSON arg GET "${line}" args 0)
    string(FIND "${arg}" "${want_arg}" at)
    if(NOT at EQUAL 0)
      message(FATAL_ERROR "line ${i}: expected an argument starting ${want_arg}, got ${arg}")
    endif()
  endif()
endforeach()

# The first launch's app-open event.
list(GET lines 3 open)
string(JSON props GET "${open}" args 1)
if(NOT props STREQUAL "{\"count\":1,\"life_first\":true,\"day_first\":true,\"_day\":1,\"user_day\":1,\"user_24h\":1}")
  message(FATAL_ERROR "unexpected app_open properties: ${props}")
endif()
message(STATUS "start-up log: ${count} lines in order")
