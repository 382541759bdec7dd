cmake_minimum_required(VERSION 3.25)
# One road of the scripted player on the game executable, and what it leaves in the
# preference store, and its screenshots against their references: cmake -DCASE=<name>
# -DGAME=<game> -DPREFS_VALUE=<prefs_value> -DPICTURECHECK=<picturecheck>
# -DPICTURES=<references> -DDATA=<fresh folder> -DROADS=<tests/roads> -P Roads.cmake
# With UPDATE_PICTURES=1 in the environment the references are written instead.
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")

function(play script)
  execute_process(COMMAND "${GAME}" --headless --seed 1 --start-time 2024-03-01T10:00:00
                          --data "${DATA}" --script "${ROADS}/${script}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 100)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script}: exit ${rc}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
endfunction()

# A road another case checks, played to set up this one: its screenshots are that case's
# pictures, so they are dropped rather than kept twice among the references.
function(prelude script)
  play(${script})
  file(REMOVE_RECURSE "${DATA}/screenshots")
endfunction()

# Leaves the stored text of the key in `value`, or fails when it is (not) there.
function(stored key expect_present)
  execute_process(COMMAND "${PREFS_VALUE}" "${DATA}/prefs.db" "${key}" RESULT_VARIABLE rc
                  OUTPUT_VARIABLE text)
  if(expect_present AND NOT rc EQUAL 0)
    message(FATAL_ERROR "no \"${key}\" in ${DATA}/prefs.db (exit ${rc})")
  elseif(NOT expect_present AND NOT rc EQUAL 3)
    message(FATAL_ERROR "\"${key}\" is in ${DATA}/prefs.db, yet nothing should have saved it")
  endif()
  set(value "${text}" PARENT_SCOPE)
endfunction()

# Fails unless the road left each of the screenshots named.
function(expect_shots)
  foreach(shot ${ARGN})
    if(NOT EXISTS "${DATA}/screenshots/${shot}.png")
      message(FATAL_ERROR "the road left no screenshot ${shot}.png")
    endif()
  endforeach()
endfunction()

# As if the player had gone on through the tutorial's duel and live show.
function(end_tutorial)
  execute_process(COMMAND "${PREFS_VALUE}" "${DATA}/prefs.db" GuideModuleStep 12 RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot end the tutorial in ${DATA}/prefs.db (exit ${rc})")
  endif()
endfunction()

# Fails unless the stored save record holds each of the texts given.
function(expect_record)
  stored(PersistentData TRUE)
  # By index: a text with an unmatched "[" would keep a list of them from splitting.
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE ${last})
    set(part "${ARGV${i}}")
    string(FIND "${value}" "${part}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the saved record has no ${part}:\n${value}")
    endif()
  endforeach()
endfunction()

# The record dress.txt leaves: the outfit it saved, the hair it bought and the one it rented.
function(expect_dressed_record)
  expect_record("\"homeDressRoleDataJson\":{\"hairColorID\":null,\"dressDataList\":[],\"dressData\":{\"1\":1,\"2\":100211,"
                "\"21\":102102,\"22\":102202" "\"unlockDressIDList\":[100204" "\"rentalDressExpireDict\":{\"100211\":")
endfunction()

if(CASE STREQUAL "new_install")
  play(new_install.txt)
  expect_shots(title curtain after_start)
  # The focus loss saved the booted record: today's login, the tutorial not yet stored.
  expect_record("\"lastLoginTime\":\"2024-03-01\"" "\"homeDressRoleDataJson\":{")
elseif(CASE STREQUAL "dress")
  play(dress.txt)
  expect_shots(dress_open dress_buy dress_rented dress_saved)
  # The home outfit holds the rented hair and the new eyes and brows; the bought hair is
  # owned; the save was written at once, without a focus loss.
  expect_dressed_record()
elseif(CASE STREQUAL "first_return")
  # The first launch after the tutorial's dress-up was saved, the store untouched: only what
  # the game itself stored (the tutorial's step, the outfit) may bring the player home to
  # the dressed doll.
  prelude(dress.txt)
  play(first_return.txt)
  expect_shots(first_return_home)
  expect_dressed_record()
elseif(CASE STREQUAL "returning")
  # The first dress-up saved, the game comes back to the home screen, twice; the second
  # launch is a new process, so the outfit and the diamonds it shows came from the store.
  prelude(dress.txt)
  end_tutorial()
  play(returning.txt)
  play(relaunch.txt)
  expect_shots(home_vip_gift home_returning studio_from_home dress_from_home home_after_dress
               home_relaunched)
  expect_dressed_record()
elseif(CASE STREQUAL "duel")
  play(duel.txt)
  expect_shots(pk_home_start pk_choose_landed pk_choose_picked pk_loading pk_dress_refused
               pk_score_player pk_score_npc pk_score_band pk_end pk_end_claimed pk_end_exits
               pk_home_gifts pk_home)
  # The claim saved the win: 50 diamonds times the bar's factor, and the trophy.
  expect_record("\"diamond\":550," "\"trophy\":1,")
elseif(CASE STREQUAL "photo")
  # A returning player: the dress-up road leaves a home outfit, and the tutorial is over.
  prelude(dress.txt)
  end_tutorial()
  play(photo.txt)
  expect_shots(photo_open photo_studio photo_finished photo_closed)
  # Two saves of the photo: two PNG files in the album, the second beside the first.
  file(GLOB album "${DATA}/album/*.png")
  list(LENGTH album saved)
  if(NOT saved EQUAL 2)
    message(FATAL_ERROR "the album holds ${saved} pictures, not 2: ${album}")
  endif()
elseif(CASE STREQUAL "live")
  play(live.txt)
  expect_shots(live_choose live_countdown live_race live_winner live_win)
  # The tutorial's show won and claimed: the base 30 and the gift's 10 diamonds, the show
  # number advanced with the claim, three likes and a gift counted for the day.
  expect_record("\"diamond\":340," "\"liveStageId\":2," "\"liveGiftValue\":40,")
elseif(CASE STREQUAL "live_next")
  # The first show behind, the tutorial over: a lost show, the next one left in its 3-2-1.
  prelude(live.txt)
  end_tutorial()
  play(live_next.txt)
  expect_shots(live_loss live_leave live_left_home)
  # The lost show's claim advanced to show 3; leaving it advanced nothing. Each claim added
  # the base likes; the gift sent in the first show is gone from the stock.
  expect_record("\"liveStageId\":3," "\"giftList\":[100,2,2,1,1]")
elseif(CASE STREQUAL "focus_before_boot")
  play(focus_before_boot.txt)
  stored(PersistentData FALSE)
else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()

# Every screenshot the road took against its reference, and every reference taken. What
# differs is printed by picturecheck itself, one unwrapped line a picture.
if(EXISTS "${DATA}/screenshots" OR EXISTS "${PICTURES}")
  file(MAKE_DIRECTORY "${DATA}/screenshots")
  execute_process(COMMAND "${PICTURECHECK}" --folder "${PICTURES}" "${DATA}/screenshots"
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${CASE}: screenshots unlike their references (exit ${rc}), named above")
  endif()
endif()
