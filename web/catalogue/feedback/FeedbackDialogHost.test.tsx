// The dialog through its host and store, in the demo catalogue (no API
// address in unit tests): opening, focus, validation, closing.
import { act, fireEvent, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { renderWithProviders } from "../../testing/providers";
import { closeFeedback, openFeedback } from "./feedbackStore";
import { FeedbackDialogHost } from "./FeedbackDialogHost";

// The host loads the dialog's code on first use; loading it here first keeps
// that out of the waits below on a busy machine.
beforeAll(() => import("./FeedbackDialog"), 60_000);
afterEach(() => act(() => closeFeedback()));

function renderHost() {
  renderWithProviders(
    <>
      <button type="button">Opener</button>
      <FeedbackDialogHost />
    </>,
  );
  return screen.getByRole("button", { name: "Opener" });
}

const dialog = () => screen.findByRole("dialog", { name: "Feedback" });
const linkField = () => screen.getByRole("textbox", { name: /^YouTube channel link/ });
const commentField = () => screen.getByRole("textbox", { name: /^Comment/ });

describe("FeedbackDialogHost", () => {
  it("shows nothing while closed, then the dialog with the opener's kind and link, focused on the link", async () => {
    const opener = renderHost();
    expect(screen.queryByRole("dialog")).toBeNull();
    opener.focus();
    act(() => openFeedback({ kind: "remove", url: "https://www.youtube.com/@mine", channelTitle: "Mine" }));
    expect((await dialog()).getAttribute("aria-modal")).toBe("true");
    expect(screen.getByRole("radio", { name: "Remove my channel" })).toHaveProperty("checked", true);
    expect(linkField()).toHaveProperty("value", "https://www.youtube.com/@mine");
    expect(document.activeElement).toBe(linkField());
    expect(screen.getByText("Comment · optional")).toBeTruthy();
    await userEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(document.activeElement).toBe(opener);
  });

  it("leaves the link empty when the opener's is no channel link the form would take (a demo channel's)", async () => {
    renderHost();
    act(() => openFeedback({ kind: "remove", url: "https://www.youtube.com/", channelTitle: "Демо-канал 1" }));
    await dialog();
    expect(screen.getByRole("radio", { name: "Remove my channel" })).toHaveProperty("checked", true);
    expect(linkField()).toHaveProperty("value", "");
  });

  it("starts with kind add and an empty link when the opener gives none; other makes the link optional", async () => {
    renderHost();
    act(() => openFeedback());
    await dialog();
    expect(screen.getByRole("radio", { name: "Suggest a channel" })).toHaveProperty("checked", true);
    expect(linkField()).toHaveProperty("value", "");
    await userEvent.click(screen.getByRole("radio", { name: "Another question or suggestion" }));
    expect(screen.getByText("YouTube channel link · optional")).toBeTruthy();
    expect(screen.getByText("Comment")).toBeTruthy();
  });

  it("shows the hints only after the first send, follows the fields from then on, and sends nothing while invalid", async () => {
    renderHost();
    act(() => openFeedback());
    await dialog();
    expect(linkField().getAttribute("aria-invalid")).toBe("false");
    expect(screen.queryByText(/Paste a link to the channel/)).toBeNull();
    await userEvent.click(screen.getByRole("button", { name: "Send" }));
    expect(linkField().getAttribute("aria-invalid")).toBe("true");
    expect(screen.getByText(/Paste a link to the channel/)).toBeTruthy();
    expect(screen.queryByRole("alert")).toBeNull();
    await userEvent.type(linkField(), "@church");
    expect(linkField().getAttribute("aria-invalid")).toBe("false");
    expect(screen.queryByText(/Paste a link to the channel/)).toBeNull();

    await userEvent.click(screen.getByRole("radio", { name: "Another question or suggestion" }));
    await userEvent.clear(linkField());
    await userEvent.type(commentField(), "ab");
    await userEvent.click(screen.getByRole("button", { name: "Send" }));
    expect(commentField().getAttribute("aria-invalid")).toBe("true");
    expect(screen.getByText("Write a few words")).toBeTruthy();
    await userEvent.type(commentField(), "c");
    expect(screen.queryByText("Write a few words")).toBeNull();
  });

  it("in the demo catalogue says that nothing is sent, and keeps the fields", async () => {
    renderHost();
    act(() => openFeedback({ kind: "other" }));
    await dialog();
    await userEvent.type(commentField(), "Hello{enter}");
    await userEvent.type(screen.getByRole("textbox", { name: /^How to reach you/ }), "me{enter}");
    expect((await screen.findByRole("alert")).textContent).toBe("Messages are not sent in demo mode.");
    expect(commentField()).toHaveProperty("value", "Hello\n");
    expect(screen.getByRole("button", { name: "Send" })).toHaveProperty("disabled", false);
  });

  it("cuts a pasted comment at 1000 characters and the contact at 200", async () => {
    renderHost();
    act(() => openFeedback({ kind: "other" }));
    await dialog();
    fireEvent.change(commentField(), { target: { value: "x".repeat(1500) } });
    fireEvent.change(screen.getByRole("textbox", { name: /^How to reach you/ }), { target: { value: "y".repeat(300) } });
    expect((commentField() as HTMLTextAreaElement).value).toHaveLength(1000);
    expect((screen.getByRole("textbox", { name: /^How to reach you/ }) as HTMLInputElement).value).toHaveLength(200);
  });

  it.each([
    ["Escape", () => fireEvent.keyDown(window, { key: "Escape" })],
    ["a press on the backdrop", () => fireEvent.mouseDown(screen.getByRole("dialog").parentElement!)],
    ["the close button", () => fireEvent.click(screen.getByRole("button", { name: "Close" }))],
  ])("closes on %s and forgets what was typed", async (_name, close) => {
    renderHost();
    act(() => openFeedback({ kind: "other" }));
    await dialog();
    await userEvent.type(commentField(), "draft");
    fireEvent.mouseDown(commentField());
    expect(screen.queryByRole("dialog")).not.toBeNull();
    act(close);
    expect(screen.queryByRole("dialog")).toBeNull();
    act(() => openFeedback({ kind: "other" }));
    await dialog();
    expect(commentField()).toHaveProperty("value", "");
  });

  it("starts afresh when opened again with another link", async () => {
    renderHost();
    act(() => openFeedback({ kind: "add" }));
    await dialog();
    await userEvent.type(commentField(), "draft");
    act(() => openFeedback({ kind: "add", url: "@other" }));
    expect(linkField()).toHaveProperty("value", "@other");
    expect(commentField()).toHaveProperty("value", "");
  });
});
