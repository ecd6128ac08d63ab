// EDS files as the EtherNet/IP scanner page imports them: the identity and connections, then the
// configuration assembly that each connection names, with its data segment. Seeds: the public
// sample files of ../shared/corpora/eds-ethernetip.

#include <cstddef>
#include <cstdint>

#include "EdsConnections.h"
#include "FuzzSupport.h"
#include "TextFile.h"
#include "UEtherNetIP_TargetConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QStringList lines = platform::splitLines(platform::decodeText(fuzz::bytes(data, size)));
  const EdsConnections eds = Read_EDS_Connections(lines);
  (void)Electronic_Key_Text(eds.identity).size();
  for (const TConnData& conn : eds.List_Conn) {
    if (conn.TargetConfFormat.isEmpty()) continue;
    TTargetConfig config;
    config.Size = conn.TargetConfSize;
    config.Format = conn.TargetConfFormat;
    if (DecodeAssemblyObj(Find_Assembly_Object(config.Format, lines), lines, config)) continue;
    for (const TTC_ParamObj& member : config.ListParamObject) (void)member.GetEnumString().size();
    (void)config.GetConfigStrData().size();
  }
  return 0;
}
