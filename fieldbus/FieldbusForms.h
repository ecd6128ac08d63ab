/*
 * Builds a compile-time table that ties each form class to its FormId, its button where it has
 * one, and the file its page keeps. Only the address of each PageFile is stored, so the table can
 * be constexpr although those objects are defined elsewhere. A new form needs its header included
 * here and a row at its FormId's place.
 */
#pragma once
// The forms of this folder, for the form table (app/FormTable.cpp), in FormId order.

#include "DNet_File.h"
#include "FormRegistration.h"
#include "PDO_File.h"
#include "SDO_File.h"
#include "UDMXDefVal.h"
#include "UDNet.h"
#include "UDefOffset.h"
#include "UReceiveCAN.h"
#include "UReceiveJ1939.h"
#include "UReceiveNMEA.h"
#include "USet_PDO_Access.h"
#include "USet_SDO_Client_Access.h"
#include "USet_SDO_Server_Access.h"
#include "UTransmitCAN.h"
#include "UTransmitJ1939.h"
#include "UTransmitNMEA.h"

// Row order follows FormId, not the button numbers: the SDO client row with 48 and 49 stands
// before the server row with 46 and 47. The J1939 and NMEA rows name no button.
inline constexpr FormRegistration kFieldbusForms[] = {
    registerForm<TFReceiveCAN>(FormId::FReceiveCAN, {"Btn_CAN_Rec_Frame", 38, 39}, &TFReceiveCAN::File),
    registerForm<TFTransmitCAN>(FormId::FTransmitCAN, {"Btn_CAN_Send_Frame", 40, 41}, &TFTransmitCAN::File),
    registerForm<TFSet_PDO_Access>(FormId::FSet_PDO_Access, {"Btn_PDO_CANopen", 50, 51}, &PDO_File::File),
    registerForm<TFSet_SDO_Client_Access>(FormId::FSet_SDO_Client_Access, {"Btn_SDO_Client_CANopen", 48, 49},
                                          &SDO_File::Client),
    registerForm<TFSet_SDO_Server_Access>(FormId::FSet_SDO_Server_Access, {"Btn_SDO_Server_CANopen", 46, 47},
                                          &SDO_File::Server),
    registerForm<TFDefOffset>(FormId::FDefOffset, {"Btn_DNet_Offset", 56, 57}, &TFDefOffset::File),
    registerForm<TFDNet>(FormId::FDNet, {"Btn_DNet_Net", 54, 55}, &DNet_File::File),
    registerForm<TFDMXDefVal>(FormId::FDMXDefVal, {"Btn_DMX_Default", 58, 59}, &TFDMXDefVal::File),
    registerForm<TFReceiveJ1939>(FormId::FReceiveJ1939, {}, &TFReceiveJ1939::File),
    registerForm<TFTransmitJ1939>(FormId::FTransmitJ1939, {}, &TFTransmitJ1939::File),
    registerForm<TFReceiveNMEA>(FormId::FReceiveNMEA, {}, &TFReceiveNMEA::File),
    registerForm<TFTransmitNMEA>(FormId::FTransmitNMEA, {}, &TFTransmitNMEA::File),
};
