# Included by the top CMakeLists.txt. The stand-in USB driver packages (scripts/make-driver-packages.py), copied
# into the build's download-server/drivers/ so that a local HTTP server can
# offer them under "urlDriverDownload". Their MD5s are the digests built into
# device/DriverDownloader.cpp.
set(DRIVER_PACKAGES
  SAMSUNG_USB_Driver_for_Mobile_Phones.exe
  HTCDriver_4.5.0.001_20130819.exe
  sa0107.zip
  sa0111.zip
  sa0113.zip
  so0106.zip
  LGMobileDriver_WHQL_Ver_4.0.4.exe
  huawei.4.0.5.300.zip
  Motorola_Mobile_Drivers_32bit.msi
  Motorola_Mobile_Drivers_64bit.msi
)
set(DRIVER_PACKAGES_DIR ${CMAKE_BINARY_DIR}/download-server/drivers CACHE INTERNAL
  "Where the build puts the stand-in driver packages")
set(DRIVER_PACKAGE_OUTPUTS)
foreach(f ${DRIVER_PACKAGES})
  add_custom_command(OUTPUT ${DRIVER_PACKAGES_DIR}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_LIST_DIR}/${f} ${DRIVER_PACKAGES_DIR}/${f}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${f}
    VERBATIM)
  list(APPEND DRIVER_PACKAGE_OUTPUTS ${DRIVER_PACKAGES_DIR}/${f})
endforeach()
add_custom_target(driver_packages ALL DEPENDS ${DRIVER_PACKAGE_OUTPUTS})
