/*
 * Decodes a JPEG held in memory into a 32-bit bitmap through a chain of WIC objects: stream,
 * decoder, first frame, a scaler if the size changes, and a format converter. Each stage reads
 * from the one before, and the pixels are pulled through the chain by the final CopyPixels. A
 * failure at any stage gives null, and the holders release what was made so far. COM must already
 * be initialized on the calling thread, and the caller owns the returned bitmap.
 */
#include "picture.h"

#include "dpi.h"

#include <wincodec.h>

namespace velorith::win {

namespace {

// Holds one COM interface and releases it.
template <typename Interface>
class Com {
public:
    Com() = default;
    ~Com()
    {
        if (m_pointer)
            m_pointer->Release();
    }
    // A copy would release the same reference twice.
    Com(const Com &) = delete;
    Com &operator=(const Com &) = delete;

    Interface *Get() const { return m_pointer; }
    Interface *operator->() const { return m_pointer; }
    // Meant for an empty holder: the pointer is overwritten without releasing an earlier one.
    Interface **Put() { return &m_pointer; }
    void **PutVoid() { return reinterpret_cast<void **>(&m_pointer); }

private:
    Interface *m_pointer = nullptr;
};

} // namespace

HBITMAP DecodePicture(std::string_view jpeg, int dpi)
{
    if (jpeg.empty())
        return nullptr;
    Com<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                factory.PutVoid())))
        return nullptr;
    Com<IWICStream> stream;
    // The stream reads the caller's bytes in place, without a copy, so they must stay valid until
    // the pixels are copied below.
    if (FAILED(factory->CreateStream(stream.Put()))
        || FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE *>(const_cast<char *>(jpeg.data())),
                                               static_cast<DWORD>(jpeg.size()))))
        return nullptr;
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    UINT width = 0;
    UINT height = 0;
    if (FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.Put()))
        || FAILED(decoder->GetFrame(0, frame.Put())) || FAILED(frame->GetSize(&width, &height)))
        return nullptr;

    const auto scaledWidth = static_cast<UINT>(Scaled(static_cast<int>(width), dpi));
    const auto scaledHeight = static_cast<UINT>(Scaled(static_cast<int>(height), dpi));
    // Borrowed, not counted: frame or scaler keeps the object alive to the end of the function.
    IWICBitmapSource *source = frame.Get();
    Com<IWICBitmapScaler> scaler;
    if (scaledWidth != width || scaledHeight != height) {
        if (FAILED(factory->CreateBitmapScaler(scaler.Put()))
            || FAILED(scaler->Initialize(frame.Get(), scaledWidth, scaledHeight, WICBitmapInterpolationModeFant)))
            return nullptr;
        source = scaler.Get();
    }
    Com<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.Put()))
        || FAILED(converter->Initialize(source, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                                        WICBitmapPaletteTypeCustom)))
        return nullptr;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(scaledWidth);
    info.bmiHeader.biHeight = -static_cast<LONG>(scaledHeight); // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return nullptr;
    // Four bytes a pixel keep each row on the 4-byte boundary a DIB needs, with no padding: 150
    // pixels make 600 bytes.
    const UINT stride = scaledWidth * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * scaledHeight, static_cast<BYTE *>(bits)))) {
        DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

} // namespace velorith::win
