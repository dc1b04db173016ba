// Linux: the driver's NVML is libnvidia-ml.so.1 wherever the dynamic linker finds it (Debian
// keeps it in the driver's own folder and makes it known through ld.so.cache).

#include "hardware/linux_library_path.h"
#include "hardware/nvml_gpu.h"

std::unique_ptr<CNvmlGpu> CNvmlGpu::LoadInstalled(std::string* whyNot, unsigned int index)
{
    const CLinuxLibraryLookup library("libnvidia-ml.so.1");
    if (library.Path().empty()) {
        if (whyNot)
            *whyNot = "no libnvidia-ml.so.1: the NVIDIA driver is not installed";
        return nullptr;
    }
    const std::string& path = library.Path();
    return Load(std::wstring(path.begin(), path.end()), whyNot, index);
}
