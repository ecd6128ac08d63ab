/*
 * Builds a constexpr table in which each entry ties a form class to its FormId and, where given,
 * to a button, a page file and a lambda that links the form to others. Such a lambda gets the form
 * as a plain QWidget, casts it with formAs and fills its dialog pointers through FormLookup, so
 * the links are set from outside the forms.
 */
#pragma once
// The forms of this folder, for the form table (app/FormTable.cpp), in FormId order.

#include "BACnet_Slave_File.h"
#include "FormRegistration.h"
#include "MBus_File.h"
#include "UBACnetAccess.h"
#include "UBACnetSlaveSetAccess.h"
#include "UBACnet_Eng_Unit.h"
#include "UImportEDEFile.h"
#include "UInsertKeyWireless.h"
#include "UKNXAccess.h"
#include "UMeter_Bus.h"
#include "UModbusStartAdd_SD.h"
#include "UNewIDNode.h"
#include "UScanDecode.h"
#include "UScanModbusStart.h"

// The lambdas capture nothing and reach the forms through their two parameters alone. An empty {}
// or nullptr holds the place of a button or file when a later argument is needed.
inline constexpr FormRegistration kMeteringForms[] = {
    registerForm<TFBACnetAccess>(
        FormId::FBACnetAccess, {"Btn_BACnet_SetAccess", 27, 29}, &TFBACnetAccess::File,
        [](QWidget& form, const FormLookup& forms) {
          // The import button of this page returns at once while the pointer is null, so the EDE
          // import depends on this link.
          formAs<TFBACnetAccess>(form).FImportEDEFile = forms.get<TFImportEDEFile>(FormId::FImportEDEFile);
        }),
    registerForm<TFImportEDEFile>(FormId::FImportEDEFile),
    registerForm<TFBACnet_Eng_Unit>(FormId::FBACnet_Eng_Unit),
    registerForm<TFBACnetSlaveSetAccess>(FormId::FBACnetSlaveSetAccess, {}, &BACnet_Slave_File::File,
                                         [](QWidget& form, const FormLookup& forms) {
                                           formAs<TFBACnetSlaveSetAccess>(form).FBACnet_Eng_Unit =
                                               forms.get<TFBACnet_Eng_Unit>(FormId::FBACnet_Eng_Unit);
                                         }),
    registerForm<TFMeter_Bus>(FormId::FMeter_Bus, {"Btn_MBus", 31, 32}, &MBus_File::File,
                              [](QWidget& form, const FormLookup& forms) {
                                // The dialog's own entry comes later in the table, so it is looked
                                // up by id when the lambda runs.
                                formAs<TFMeter_Bus>(form).FNewIDNode =
                                    forms.get<TFNewIDNode>(FormId::FNewIDNode);
                              }),
    registerForm<TFNewIDNode>(FormId::FNewIDNode),
    // The Scan & Decode window and its three dialogs keep the texts of the program's start.
    registerForm<TFInsertKeyWireless, Language::KeepsStartTexts>(FormId::FInsertKeyWireless),
    registerForm<TFModbusStartAdd_SD, Language::KeepsStartTexts>(FormId::FModbusStartAdd_SD),
    registerForm<TFScanDecode, Language::KeepsStartTexts>(
        FormId::FScanDecode, {}, nullptr,
        [](QWidget& form, const FormLookup& forms) {
          // One cast serves the three links below.
          auto& scan = formAs<TFScanDecode>(form);
          scan.FInsertKeyWireless = forms.get<TFInsertKeyWireless>(FormId::FInsertKeyWireless);
          scan.FScanModbusStart = forms.get<TFScanModbusStart>(FormId::FScanModbusStart);
          scan.FModbusStartAdd_SD = forms.get<TFModbusStartAdd_SD>(FormId::FModbusStartAdd_SD);
        }),
    registerForm<TFScanModbusStart, Language::KeepsStartTexts>(FormId::FScanModbusStart),
    registerForm<TFKNXAccess>(FormId::FKNXAccess, {"Btn_KNX_Access", -1, -1, "KNX Access"},
                              &TFKNXAccess::File),
};
