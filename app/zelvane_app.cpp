#include "app/zelvane_app.h"

#include <commctrl.h>

#include "app/machine_instance.h"
#include "app/main_dialog.h"
#include "device/debug_output.h"
#include "hardware/library_module.h"
#include "ui/diagnostic_build.h"
#include "ui/step_timer.h"

BOOL CCZelvaneApp::InitInstance()
{
    CStepTimer steps(L"start-up", kDiagnosticBuild);
    steps.Done(L"process");
    // The program runs elevated: a DLL planted in the current folder must never be loaded, nor
    // one of the system's DLLs that hidapi loads by their bare names from the program's folder.
    HardenLibraryLoading();
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    steps.Done(L"common controls");
    LoadSystemLibrary(L"hid.dll");
    LoadSystemLibrary(L"cfgmgr32.dll");
    steps.Done(L"system DLLs");
    m_GdiplusSession.emplace();
    steps.Done(L"GDI+");

    // Held open for the life of the process: the mutex exists while a copy runs.
    HANDLE instance = CreateMutexW(nullptr, FALSE, kInstanceMutexName);
    if (!instance)
        return FALSE;
    const bool copyInThisSession = GetLastError() == ERROR_ALREADY_EXISTS;
    // And the machine's, held as long as this copy runs: a copy in another session holds it.
    const std::unique_ptr<IMachineInstanceMutex> machine = TakeMachineInstanceMutex();
    if (copyInThisSession || machine->State() == MachineInstance::kAnotherCopy) {
        DWORD recipients = BSM_APPLICATIONS;
        BroadcastSystemMessageW(BSF_POSTMESSAGE, &recipients, ActivationMessage(), 0, 0);
        return FALSE;
    }
    if (machine->State() == MachineInstance::kTakenByOther)
        WriteDebugOutput(std::wstring(L"instance: ") + kMachineInstanceMutexName +
                         L" was taken by a process without administrator rights; only this session's copies are "
                         L"kept to one");

    CCZelvaneDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}

int CCZelvaneApp::ExitInstance()
{
    m_GdiplusSession.reset();
    return CWinApp::ExitInstance();
}
