#pragma once
// The forms of this folder, for the form table (app/FormTable.cpp), in FormId order.

#include "FormRegistration.h"
#include "LoRaWAN_File.h"
#include "Modbus_File.h"
#include "ParGenSettings.h"
#include "UBoot.h"
#include "ULoRa_Set_Access.h"
#include "UModbus_TCP_Master_Set_Access.h"
#include "UParGen.h"
#include "USetAccess.h"

inline constexpr FormRegistration kConfigForms[] = {
    registerForm<TFParGen>(FormId::FParGen, {"Btn_Prm_Gen", 20, 24}, &ParGenSettings::File),
    registerForm<TFBoot>(FormId::FBoot),  // shown by "Update Device UDP"
    registerForm<TFLoRa_Set_Access>(FormId::FLoRa_Set_Access, {"Btn_LoRaWAN_Access", 21, 25},
                                    &LoRaWAN_File::File),
    registerForm<TFSetAccess>(FormId::FSetAccess, {}, &Modbus_File::Serial),
    registerForm<TFModbus_TCP_Master_Set_Access>(FormId::FModbus_TCP_Master_Set_Access,
                                                 {"Btn_Modbus_Set_Access", 36, 37}, &Modbus_File::TCP),
};
