# Installs the build into a fresh prefix, then configures, builds and runs a small client
# that finds the package and links the module.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run_step what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${what} failed (${result}):\n${out}\n${err}")
    endif()
    set(step_output "${out}" PARENT_SCOPE)
endfunction()

run_step("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

foreach(header QSystemConfigDlg.h ISystemConfigIO.h QSystemConfigPiece.h QSystem.h QCommon.h
        UserExperienceCtrl.h LxMessageBox.h LxMessageNotify.h LxSingleton.h LxFileDialog.h LxDir.h
        QSystemFilepathCfg.h QSystemAttendance.h QSystemAttendenceCfg.h QSystemPreviewAndRecordCfg.h
        QSystemRestoreBackup.h SettingsDeclarations.h)
    if(NOT EXISTS ${prefix}/include/HarrierDesk/${header})
        message(FATAL_ERROR "installed package lacks include/HarrierDesk/${header}")
    endif()
endforeach()
file(GLOB_RECURSE config ${prefix}/lib*/cmake/HarrierDesk/HarrierDeskConfig.cmake)
if(NOT config)
    message(FATAL_ERROR "installed package lacks lib/cmake/HarrierDesk/HarrierDeskConfig.cmake")
endif()

# The client library's plugins, loaded at run time from beside it.
foreach(plugin Mail Keyring Backup DeviceLink)
    file(GLOB found ${prefix}/lib*/*HarrierDesk${plugin}.*)
    if(NOT found)
        message(FATAL_ERROR "installed package lacks the plugin HarrierDesk${plugin} beside the client library")
    endif()
endforeach()

# What integrators use to manage many clients, generated from the settings declarations.
foreach(file harrier-desk-settings.schema.json policy-templates/harrier-desk.admx
        policy-templates/en-US/harrier-desk.adml policy-templates/zh-CN/harrier-desk.adml)
    if(NOT EXISTS ${prefix}/share/harrier-desk/${file})
        message(FATAL_ERROR "installed package lacks share/harrier-desk/${file}")
    endif()
endforeach()

set(flags)
if(SANITIZE)
    set(flags "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined" "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined")
endif()
run_step("configure the client" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/client -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${prefix} ${flags})
run_step("build the client" ${CMAKE_COMMAND} --build ${WORK_DIR}/client)
run_step("run the client" ${WORK_DIR}/client/consumer)
if(NOT step_output MATCHES "dialog SystemConfigUI.*backup written, [1-9][0-9]* settings shown")
    message(FATAL_ERROR "the client did not get the dialog: ${step_output}")
endif()
