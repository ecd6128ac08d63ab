/*
 * Gathers the default texts of ten forms and the shared block into one list. Each call asks every
 * owner for its block again and returns a new vector.
 */
#include "Default_Texts.h"

#include "UBoot.h"
#include "ULoRa_Set_Access.h"
#include "UModbus_TCP_Master_Set_Access.h"
#include "UNew_Project.h"
#include "UOpenConf.h"
#include "UParGen.h"
#include "UProfinetFileName.h"
#include "USetAccess.h"
#include "USoftOptions.h"
#include "UVeltanoreFirmWare.h"

// Every unit that owns texts adds its block here.
std::vector<DefaultTextBlock> All_Default_Texts() {
  // The shared block stands first, ahead of the blocks of the forms.
  return {
      Shared_Texts(),
      TFVeltanoreFirmWare::defaultTexts(),
      TFNew_Project::defaultTexts(),
      TFOpenConf::defaultTexts(),
      TFSoftOptions::defaultTexts(),
      TFBoot::defaultTexts(),
      TFLoRa_Set_Access::defaultTexts(),
      TFModbus_TCP_Master_Set_Access::defaultTexts(),
      TFSetAccess::defaultTexts(),
      TFParGen::defaultTexts(),
      TFProfinetFileName::defaultTexts(),
  };
}
