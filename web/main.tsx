import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "./shell/styles.css";

function BootRoot() {
  return (
    <main className="flex h-full items-center justify-center bg-bg text-fg">
      <img src="/logo.png" alt="Orvello" width={64} height={64} className="rounded-xl" draggable={false} />
    </main>
  );
}

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <BootRoot />
  </StrictMode>,
);
