#pragma once
// The scan worker against the converter simulator on its own loopback address, on the
// simulated clock: the worker's run loop steps the machines (or, with the gate left closed,
// the test steps them one by one), time moves only when every datagram is settled, and the
// window's callbacks are collected on this thread.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>
#include <tuple>
#include <vector>

#include "ConverterSimulator.h"
#include "UMBusScanThread.h"

struct ScanRig {
  using Report = std::tuple<qint32, qint32, qint32, qint32>;

  explicit ScanRig(ConverterSimulator::Options options = {}, bool runLoop = true)
      : port(options.wirelessPort), sim(options) {
    TMBusScanDecode::Options o;
    o.Local_Address = sim.scannerAddress();
    scan = std::make_unique<TMBusScanDecode>(wired, wireless, o);
    if (runLoop) scan->Set_Event_Run();
  }
  // The worker is joined first: its last sleeps still ask the clock whether all is settled.
  ~ScanRig() {
    scan->requestExit();
    scan.reset();
  }

  TMBusScanDecode::Proc_Slave_List collect() {
    return [this](qint32 e, qint32 v, qint32 f, qint32 k) { reports.emplace_back(e, v, f, k); };
  }
  TMBusScanDecode::Proc_Wireless collectWireless() {
    return [this](int index, const TwMBus_Slave_Snapshot& s) { heard.emplace_back(index, s); };
  }

  // Primary or secondary scan at 2400 baud, even parity.
  bool startWired(TScanType type, qint32 cutAfter = 1, bool appReset = false, bool sndNke = false) {
    return scan->Start_Scan(type, shEthernet, sim.ip(), 2400, 1, appReset, sndNke, cutAfter, false, 0, false,
                            -1, collect());
  }
  bool startWireless(qint32 mode, qint32 channel = 0) {
    return scan->Start_Scan_Wireless(shEthernet, sim.ip(), port, mode, channel, false, collectWireless(),
                                     false);
  }

  // Runs the window's event loop until `done` holds (bounded, to fail rather than hang).
  template <class Done>
  bool runUntil(Done done) {
    QElapsedTimer real;
    real.start();
    while (!done()) {
      QCoreApplication::processEvents();
      if (real.elapsed() > 60000) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    QCoreApplication::processEvents();
    return true;
  }
  bool runToEnd() {
    return runUntil([this] { return !scan->FInScan; });
  }
  bool runToStep(int step) {
    return runUntil([this, step] { return scan->Step_Scan == step; });
  }

  // With the gate closed: one step of the running machine, then the loop's 40 ms.
  void step() {
    if (scan->MBusType == mtWireless)
      scan->Scan_Decode_Wireless();
    else
      scan->Scan_Decode();
    clock.sleepMs(40);
  }
  bool stepTo(int state, int bound = 100000) {
    for (int i = 0; i < bound && scan->Step_Scan != state; ++i) step();
    return scan->Step_Scan == state;
  }
  // Waits until every datagram is settled, then moves time on at once.
  void settleAndJump(qint64 ms) {
    clock.sleepMs(0);
    clock.setNow(clock.nowMs() + ms);
  }

  quint16 port = 0;
  ConverterSimulator sim;
  TSlave_MBus_List wired;
  TSlave_wMBus_List wireless;
  std::vector<Report> reports;
  std::vector<std::pair<int, TwMBus_Slave_Snapshot>> heard;
  std::unique_ptr<TMBusScanDecode> scan;
  SimulatedClock clock{[this] { return !scan || sim.settled(scan->Udp()); }};
};
