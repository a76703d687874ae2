/*
 * Writes an HBITMAP to a PNG file through WIC: the bitmap becomes a WIC source, a write stream
 * opens on the path, and a PNG encoder's single frame takes the source. Each step runs only if
 * every earlier one succeeded, so the first failing HRESULT is the one returned, while the ComPtrs
 * release whatever was created on either path.
 */
#include "ledgerly/win32/PngFile.h"

#include <wincodec.h>
#include <wrl/client.h>

namespace tallyra::ledgerly::win32 {

using Microsoft::WRL::ComPtr;

HRESULT SavePng(HBITMAP bitmap, const std::wstring& path) {
  ComPtr<IWICImagingFactory> factory;
  // Fails here when COM has not been initialised on the calling thread.
  HRESULT result = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_PPV_ARGS(&factory));
  ComPtr<IWICBitmap> source;
  // The chart is opaque: its fourth byte carries nothing.
  if (SUCCEEDED(result))
    result = factory->CreateBitmapFromHBITMAP(bitmap, nullptr, WICBitmapIgnoreAlpha, &source);
  ComPtr<IWICStream> stream;
  if (SUCCEEDED(result)) result = factory->CreateStream(&stream);
  if (SUCCEEDED(result)) result = stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE);
  ComPtr<IWICBitmapEncoder> encoder;
  if (SUCCEEDED(result))
    result = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder);
  if (SUCCEEDED(result)) result = encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache);
  ComPtr<IWICBitmapFrameEncode> frame;
  if (SUCCEEDED(result)) result = encoder->CreateNewFrame(&frame, nullptr);
  // A null property bag leaves the encoder's options at their defaults.
  if (SUCCEEDED(result)) result = frame->Initialize(nullptr);
  // Size and pixel format come from the source; the null rectangle writes the whole bitmap.
  if (SUCCEEDED(result)) result = frame->WriteSource(source.Get(), nullptr);
  if (SUCCEEDED(result)) result = frame->Commit();
  // The frame must be committed before the encoder; the file is complete only after this second
  // commit.
  if (SUCCEEDED(result)) result = encoder->Commit();
  return result;
}

}  // namespace tallyra::ledgerly::win32
