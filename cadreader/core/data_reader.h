#pragma once
// The reader library's root object: the registry of CAD, device and probe readers, the settings
// every format reader consults and the library's events. The settings and references live in
// the import context; the most recently created root object raises the events and supplies the
// datum (one import at a time).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/keyed_collection.h"

namespace qsb {
class Device;
class FileOptions;
class Product;
}  // namespace qsb

namespace qdr {

class CADReader;
class DeviceReader;
class ProbesReader;

// Events of the root object; a slot nobody set costs nothing.
struct DataReaderEvents {
  std::function<void(int16_t PercentDone)> Progress;
  std::function<void(const std::string& FilePath)> ImportingFile;
};

class QuorvexDataReader {
 public:
  QuorvexDataReader();
  ~QuorvexDataReader();
  QuorvexDataReader(const QuorvexDataReader&) = delete;
  QuorvexDataReader& operator=(const QuorvexDataReader&) = delete;

  DataReaderEvents& Events() { return events_; }

  // The registries; after Clear a new empty collection.
  platform::KeyedCollection<CADReader>& CADReaders();
  platform::KeyedCollection<DeviceReader>& DeviceReaders();
  platform::KeyedCollection<ProbesReader>& ProbesReaders();

  // The product to fill and its library collections; none releases every reference.
  void SetProduct(std::shared_ptr<qsb::Product> product);
  // Stores the product without its library collections (references to an earlier product's
  // collections are dropped).
  void SetFixture(std::shared_ptr<qsb::Product> Fxr);
  void SetDevice(std::shared_ptr<qsb::Device> Dev);
  // The file options whose errors a CAD import clears and collects; held by the host.
  void SetFileOptions(qsb::FileOptions* FO);
  // Stops the events, releases the references and the CAD and device registries.
  void Clear();

  std::string TesterKey() const;
  void SetTesterKey(std::string v);
  float DatumX() const { return datumX_; }
  void SetDatumX(float v) { datumX_ = v; }
  float DatumY() const { return datumY_; }
  void SetDatumY(float v) { datumY_ = v; }
  float PenThickness() const;
  void SetPenThickness(float v);
  std::string NoConnectName() const;
  void SetNoConnectName(std::string v);
  bool SeparateNoConnect() const;
  void SetSeparateNoConnect(bool v);
  bool CreateNoConnect() const;
  void SetCreateNoConnect(bool v);
  // A diagnostic run: the folders an archive is unpacked into stay after the run.
  bool KeepUnpackedFiles() const { return keepUnpacked_; }
  void SetKeepUnpackedFiles(bool v) { keepUnpacked_ = v; }

  // ---- Library-internal: raised by the shared line reader ----
  void RaiseImportingFile(const std::string& FilePath);
  void RaiseProgress(int16_t PercentDone);

 private:
  void BuildRegistry();

  DataReaderEvents events_;
  std::unique_ptr<platform::KeyedCollection<CADReader>> cadReaders_;
  std::unique_ptr<platform::KeyedCollection<DeviceReader>> deviceReaders_;
  std::unique_ptr<platform::KeyedCollection<ProbesReader>> probesReaders_;
  float datumX_ = 0, datumY_ = 0;
  bool keepUnpacked_ = false;
};

}  // namespace qdr
