# cmake -DOGGENC=... -DWAV_DIR=... -DOUT_DIR=... -P EncodeOgg.cmake
# Each WAV of WAV_DIR as Ogg Vorbis in OUT_DIR when that is smaller, else the WAV itself.
file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR})
file(GLOB wavs ${WAV_DIR}/*.wav)
foreach(wav ${wavs})
  get_filename_component(name ${wav} NAME_WE)
  # Quality 4 (about 128 kbit/s for the stereo music): the comparison with the WAV in
  # tests/content_sound keeps it honest.
  execute_process(COMMAND ${OGGENC} --quiet --quality 4 --output ${OUT_DIR}/${name}.ogg ${wav} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "oggenc failed on ${wav}")
  endif()
  file(SIZE ${wav} wav_bytes)
  file(SIZE ${OUT_DIR}/${name}.ogg ogg_bytes)
  if(NOT ogg_bytes LESS wav_bytes)
    file(REMOVE ${OUT_DIR}/${name}.ogg)
    file(COPY ${wav} DESTINATION ${OUT_DIR})
  endif()
endforeach()
