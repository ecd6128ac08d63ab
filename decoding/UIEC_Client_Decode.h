#pragma once
// One SCL file (IEC 61850-6: ICD, IID, CID, SCD, SSD, SED) as the IEC 61850 client page shows it:
// the first IED's logical devices, logical nodes, data objects and data attributes with their
// object references, and the datasets of each logical node with their members and the GOOSE
// control block that publishes them.
//
// The file is read in one streaming pass: only the first IED's server and the first
// DataTypeTemplates are kept, everything else (Substation, Communication, further IEDs, DOI
// values...) is stepped over without being built. Templates are indexed by id once; all templates
// of one id are used, in document order. Elements are matched by local name, so files with the SCL
// namespace, default or prefixed, read alike.

#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

class QXmlStreamReader;

struct TIEC_DA {
  QString Reference;  // full object reference, e.g. IED1LD0/MMXU1.TotW.mag.f
  QString FC;
  QString bType;
  QString Name;
  std::vector<std::unique_ptr<TIEC_DA>> List_DA;  // sub-attributes

  // Depth first over the sub-attributes, an attribute before its own sub-attributes.
  TIEC_DA* Find_DA(QStringView DA_Name) const;
  // The first leaf reached by always taking the first entry; none when there are no sub-attributes.
  TIEC_DA* Find_First_DA() const;
};

struct TIEC_DO {
  QString Name;
  std::vector<std::unique_ptr<TIEC_DO>> List_DO;  // sub-data objects
  std::vector<std::unique_ptr<TIEC_DA>> List_DA;

  // Depth first over the sub-data objects, a data object before its own.
  TIEC_DO* Find_DO(QStringView DO_Name) const;
  // Depth first over the data attributes and their sub-attributes; sub-data objects are not searched.
  TIEC_DA* Find_DA(QStringView DA_Name) const;
  TIEC_DA* Find_First_DA() const;
};

struct TIEC_DataSet {
  QString Name;
  QString Reference;              // logical device reference + "/" + lnClass + "." + name
  QString GooseName;              // the GSEControl whose datSet names this dataset; empty when none
  std::vector<TIEC_DA*> List_DA;  // members, owned by data objects of the same device
};

struct TIEC_LN {
  QString lnClass;
  QString lnType;
  QString Prefix;
  QString Inst;
  std::vector<std::unique_ptr<TIEC_DO>> List_DO;
  std::vector<std::unique_ptr<TIEC_DataSet>> List_DataSet;

  // Depth first over the data objects and their sub-data objects.
  TIEC_DO* Find_DO(QStringView DO_Name) const;
};

struct TIEC_LDevice {
  QString Name;  // the LDevice's inst
  std::vector<std::unique_ptr<TIEC_LN>> List_LN;

  // The first logical node of that class; prefix and instance play no part.
  TIEC_LN* Find_LN(QStringView LN_Class) const;
};

struct TIEC_Device {
  QString Name;      // the IED's name; empty when the file holds no usable IED
  QString FileName;  // the file name without its folder
  std::vector<std::unique_ptr<TIEC_LDevice>> List_LDevice;

  TIEC_LDevice* Find_LDevice(QStringView LD_Name) const;
};

// Larger SCL files are refused: well above the biggest substation files in use.
inline constexpr qint64 kMaxSclFileBytes = 512LL * 1024 * 1024;
// Element nesting beyond this is refused, as for every XML file of the system.
inline constexpr int kMaxSclXmlDepth = 256;
// Data objects and attributes below one logical node nest at most this deep; a type met again
// on its own path, or one this deep, gives its object no children there.
inline constexpr int kMaxSclTypeDepth = 64;
// Templates can multiply: a file whose data model grows beyond this many objects is refused.
inline constexpr int kMaxSclObjects = 1'000'000;

struct SclDecodeResult {
  std::unique_ptr<TIEC_Device> device;  // none when the file was refused
  QString error;                        // why, with the line where the XML is at fault; empty on success
};

// Decodes the SCL file at `FileName_icd`. A missing file gives an empty device with its FileName;
// a file that is not a regular file, too large, not well-formed XML, nested too deeply, with a
// document type declaration, or with too large a data model gives no device and an error.
SclDecodeResult Decode_Device(const QString& FileName_icd);
// The same over bytes in memory, read as the file `fileName`.
SclDecodeResult Decode_Device_Bytes(const QByteArray& bytes, const QString& fileName);
